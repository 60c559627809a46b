#pragma once

#include "platform/core/behaviour.h"
#include "platform/math/color.h"
#include "ui/slot_paint.h"

#include <optional>

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

/// The colour page's grid, the twin of BrushList: a slot's place is its colour id. Its current
/// slot is repainted each time the page becomes active (it has no delayed repaint).
class ColorList : public platform::Behaviour {
public:
    /// Built once, the first time it is needed.
    std::optional<SlotNodes> arrColor;
    platform::Color colorSelect; // kept for the scene; nothing reads it

    void awake() override { markCurrentSlot(); }
    void onEnable() override { markCurrentSlot(); }
    void start() override { markCurrentSlot(); }

    /// Takes the children as the slots and gives each select button its slot's place.
    void initArrColor();
    /// Every slot white; nothing while the list is not built.
    void SetChildrenColor();
    /// One step of the draw: slot `index` red, the current one highlighted, the rest white.
    void SetChildColor(int index);
    /// Unlocks slot `index`: white, with its select button shown.
    void ShowNowGet(int index);

private:
    void markCurrentSlot();
};

/// Scene files: {"type": "ColorList"}.
void registerColorList(platform::ComponentRegistry& registry);

} // namespace inkpass
