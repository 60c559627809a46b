#pragma once

#include "platform/core/behaviour.h"
#include "platform/math/rect.h"

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

/// Fits its UI panel to the display's safe area (the screen less notches and rounded corners,
/// Screen::safeArea): the panel's anchors are set to the part of its parent's rect the safe
/// area covers, its offsets to zero, so its children lay out clear of the cutouts. It refits
/// when the screen's size or safe area changes.
class SafeAreaFitter : public platform::Behaviour {
public:
    bool conformX = true; // fit the left and right edges
    bool conformY = true; // fit the top and bottom edges

    void onEnable() override { fit(); }
    void update() override;

    /// Fits now, whatever changed.
    void fit();

    /// The anchors (min x, min y, max x, max y as a Rect from min to max) that put a child of
    /// a parent whose rect spans `parent` (window pixels) over `safe`, clamped to the parent.
    [[nodiscard]] static platform::Rect anchorsFor(platform::Rect parent, platform::Rect safe);

private:
    platform::Rect m_fittedSafe{-1, -1, -1, -1};
    int m_fittedWidth = -1;
    int m_fittedHeight = -1;
};

/// Scene-file fields: conformX, conformY.
void registerSafeAreaFitter(platform::ComponentRegistry& registry);

} // namespace inkpass
