#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/ui/event_handlers.h"

namespace inkpass {

class DrawLinesUseImage;
class SlotList;

/// What the select buttons of the brush and colour slots share: the drawing component a pick
/// goes to, the slot's place, and touches that count as player activity.
class SlotSelectButton : public platform::Behaviour,
                         public platform::IPointerClickHandler,
                         public platform::IPointerDownHandler,
                         public platform::IPointerUpHandler,
                         public platform::IPointerExitHandler {
public:
    platform::Ref<DrawLinesUseImage> drawBrush; // set in the scene or found at start

    /// The slot's place: -1 until the list is built.
    [[nodiscard]] int Id() const { return m_slotId; }
    void Id(int value) { m_slotId = value; }

    /// Looks up the drawing surface "ImageBGDrawLine" when `drawBrush` is not set, with a debug
    /// line after the button's name when there is none or it does not draw.
    void start() override;
    void onPointerDown(platform::PointerEventData& eventData) override;
    void onPointerUp(platform::PointerEventData& eventData) override;
    void onPointerExit(platform::PointerEventData& eventData) override;

protected:
    /// The List on the button's grandparent (button, slot, list), or null.
    template <class List> [[nodiscard]] List* ownList() const {
        const platform::Transform* slot = transform().parent();
        const platform::Transform* list = slot != nullptr ? slot->parent() : nullptr;
        return list != nullptr ? list->gameObject().template getComponent<List>() : nullptr;
    }
    /// The pick is the current one: every slot of `list` (when known) white, then this
    /// button's slot highlighted.
    void highlightOwnSlot(SlotList* list) const;

private:
    int m_slotId = -1; // the plain name `id` is the engine object's id()
};

} // namespace inkpass
