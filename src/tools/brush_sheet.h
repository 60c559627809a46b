#pragma once

#include "gameplay/brush_looks.h"
#include "platform/core/behaviour.h"
#include "platform/math/color.h"

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

/// The brush catalogue side by side: at start, one row a brush under this UI object, each
/// with its pen-tip picture, its name and a sample line (a wave drawn slow, fast, then slow
/// again, so the speed response and the tapers show) in `lineColor`. What `make brushes`
/// screenshots for the README (Scenes/Brushes).
class BrushSheet : public platform::Behaviour {
public:
    platform::Color lineColor{1.0F, 0.0F, 0.0F, 1.0F};
    float rowHeight = 150.0F; // canvas units
    float lineLength = 560.0F;

    void start() override;

private:
    BrushLooks m_looks;
};

/// Scene files: lineColor, rowHeight, lineLength.
void registerBrushSheet(platform::ComponentRegistry& registry);

} // namespace inkpass
