#pragma once

#include "platform/math/color.h"
#include "ui/slot_list.h"

#include <optional>

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

/// The colour page's grid, the twin of BrushList: a slot's place is its colour id. Its current
/// slot is repainted each time the page becomes active (it has no delayed repaint).
class ColorList final : public SlotList {
public:
    /// Built once, the first time it is needed.
    std::optional<SlotNodes> arrColor;
    platform::Color colorSelect; // nothing reads it

    /// Takes the children as the slots and gives each select button its slot's place.
    void initArrColor();
    void ShowNowGet(int index) override;

protected:
    [[nodiscard]] std::optional<SlotNodes>& slots() override { return arrColor; }
    [[nodiscard]] int currentId() const override;
    void build() override { initArrColor(); }
};

/// Scene files: {"type": "ColorList"}.
void registerColorList(platform::ComponentRegistry& registry);

} // namespace inkpass
