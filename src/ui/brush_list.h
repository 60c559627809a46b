#pragma once

#include "platform/core/behaviour.h"
#include "platform/math/color.h"
#include "ui/slot_paint.h"

#include <optional>

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

/// The brush page's grid: its children are the slots, a slot's place is its brush id. Numbers
/// the select buttons, keeps the current brush's slot highlighted, paints the draw's steps and
/// reveals a slot's button when its brush is unlocked.
class BrushList : public platform::Behaviour {
public:
    static constexpr float kRepaintDelay = 0.01F;

    /// Built once, the first time it is needed.
    std::optional<SlotNodes> arrBrush;
    platform::Color colorSelect; // kept for the scene; nothing reads it

    void awake() override { markCurrentSlot(); }
    void onEnable() override { markCurrentSlot(); }
    void start() override;

    /// Takes the children as the slots and gives each select button its slot's place.
    void initArrBrush();
    /// Highlights the current brush's slot again (after the panel's start-up painted the owned
    /// slots white).
    void changeCurrentBrushBGColor();
    /// Every slot white; nothing while the list is not built.
    void SetChildrenColor();
    /// One step of the draw: slot `index` red, the current one highlighted, the rest white.
    void SetChildColor(int index);
    /// Unlocks slot `index`: white, with its select button shown.
    void ShowNowGet(int index);

private:
    void markCurrentSlot();
};

/// Scene files: {"type": "BrushList"}.
void registerBrushList(platform::ComponentRegistry& registry);

} // namespace inkpass
