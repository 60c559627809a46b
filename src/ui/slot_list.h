#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "ui/slot_paint.h"

#include <optional>

namespace inkpass {

/// What the brush and the colour page share. The list node's children are the slots, a slot's
/// place is the id it shows. The list highlights the current id's slot when it is created,
/// each time it becomes active and at its first start (other slots keep their paint), paints
/// the steps of the random draw and reveals a slot's select button when its id is unlocked.
class SlotList : public platform::Behaviour {
public:
    void awake() override { markCurrentSlot(); }
    void onEnable() override { markCurrentSlot(); }
    void start() override { markCurrentSlot(); }

    /// Every slot white, from the last to the first; nothing while the list is not built.
    void SetChildrenColor();
    /// One step of the draw: slot `index` red, the current one highlighted, the rest white.
    void SetChildColor(int index);
    /// Unlocks slot `index`: white, with its select button shown.
    virtual void ShowNowGet(int index) = 0;

protected:
    /// The slot list as built, empty until then.
    [[nodiscard]] virtual std::optional<SlotNodes>& slots() = 0;
    /// The id of the current brush or colour.
    [[nodiscard]] virtual int currentId() const = 0;
    /// Builds the slot list.
    virtual void build() = 0;

    /// Takes the children as the slots, giving the `Button` on each slot's first child the
    /// slot's place; with `highlightCurrent` the current id's slot is painted as it is taken.
    template <class Button> void takeSlots(bool highlightCurrent);
    /// Slot `index`, building the list first if need be; null when there is no such slot.
    [[nodiscard]] platform::Transform* slotForUnlock(int index);
    /// Shows the slot's select button, or says there is none.
    static void revealButton(platform::Transform& slot);
    /// The current id's slot highlighted, when the list is built.
    void paintCurrent();

private:
    void markCurrentSlot();
};

template <class Button> void SlotList::takeSlots(bool highlightCurrent) {
    std::optional<SlotNodes>& list = slots();
    list.emplace();
    const int current = currentId();
    for (int i = 0; i < transform().childCount(); ++i) {
        platform::Transform& slot = transform().getChild(i);
        list->emplace_back(&slot);
        if (slot.childCount() > 0) {
            if (auto* button = slot.getChild(0).gameObject().template getComponent<Button>()) {
                button->Id(i);
            }
        }
        if (highlightCurrent && i == current) {
            PaintSlot(slot, SlotColors::kHighlight);
        }
    }
}

} // namespace inkpass
