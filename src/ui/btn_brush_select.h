#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/event_handlers.h"

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

class BrushList;
class DrawLinesUseImage;

/// The select button of a brush slot (the slot's first child): a click makes its picture the
/// brush that follows the finger and saves it as the current brush.
class BtnBrushSelect : public platform::Behaviour,
                       public platform::IPointerClickHandler,
                       public platform::IPointerDownHandler,
                       public platform::IPointerUpHandler,
                       public platform::IPointerExitHandler {
public:
    platform::Ref<DrawLinesUseImage> drawBrush; // set in the scene or found at start
    platform::Ref<BrushList> brushList;         // the list two levels up

    /// The slot's place: -1 until the list is built.
    [[nodiscard]] int Id() const { return m_slotId; }
    void Id(int value) { m_slotId = value; }

    void start() override;
    void onPointerClick(platform::PointerEventData& eventData) override;
    void onPointerDown(platform::PointerEventData& eventData) override;
    void onPointerUp(platform::PointerEventData& eventData) override;
    void onPointerExit(platform::PointerEventData& eventData) override;

private:
    int m_slotId = -1; // the plain name `id` is the engine object's id()
};

/// Scene files: `drawBrush` (else the drawing surface is looked up at start).
void registerBtnBrushSelect(platform::ComponentRegistry& registry);

} // namespace inkpass
