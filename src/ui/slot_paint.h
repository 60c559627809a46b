#pragma once

#include "platform/core/ref.h"
#include "platform/math/color.h"

#include <vector>

namespace platform {
class Transform;
}

namespace inkpass {

/// Background colours of the brush and colour slots: the slot pictures are white, so these
/// tint them.
struct SlotColors {
    static constexpr platform::Color kNormal{1.0F, 1.0F, 1.0F, 1.0F};
    /// The slot of the current brush or colour.
    static constexpr platform::Color kHighlight{6.0F / 255.0F, 254.0F / 255.0F, 1.0F, 1.0F};
    /// The slot the random draw stands on.
    static constexpr platform::Color kDrawn{1.0F, 0.0F, 0.0F, 1.0F};
};

/// The slot nodes of a list, in order: a slot's place is the id it shows.
using SlotNodes = std::vector<platform::Ref<platform::Transform>>;

/// The slot at `index`, or null when the list has no such place or the slot is gone.
[[nodiscard]] platform::Transform* SlotAt(const SlotNodes& slots, int index);
/// Paints the background image of `slot`; false (and nothing painted) when it has none.
bool PaintSlot(platform::Transform& slot, platform::Color color);
/// Paints slot `index` when the list has it.
void PaintSlotAt(const SlotNodes& slots, int index, platform::Color color);
/// Paints every slot, from the last to the first.
void PaintSlots(const SlotNodes& slots, platform::Color color);

} // namespace inkpass
