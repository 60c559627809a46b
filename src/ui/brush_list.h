#pragma once

#include "platform/math/color.h"
#include "ui/slot_list.h"

#include <optional>

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

/// The brush page's grid: a slot's place is its brush id. Besides what every slot list does,
/// it highlights the current brush's slot once more 0.01 s after its start, after the panel's
/// start-up has painted the owned slots white.
class BrushList final : public SlotList {
public:
    static constexpr float kRepaintDelay = 0.01F;

    /// Built once, the first time it is needed.
    std::optional<SlotNodes> arrBrush;
    platform::Color colorSelect; // nothing reads it

    void start() override;

    /// Takes the children as the slots and gives each select button its slot's place.
    void initArrBrush();
    void changeCurrentBrushBGColor() { paintCurrent(); }
    void ShowNowGet(int index) override;

protected:
    [[nodiscard]] std::optional<SlotNodes>& slots() override { return arrBrush; }
    [[nodiscard]] int currentId() const override;
    void build() override { initArrBrush(); }
};

/// Scene files: {"type": "BrushList"}.
void registerBrushList(platform::ComponentRegistry& registry);

} // namespace inkpass
