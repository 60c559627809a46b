#pragma once

#include "ui/slot_select_button.h"

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

class BrushList;

/// The select button of a brush slot (the slot's first child): a click makes its picture the
/// brush that follows the finger and saves it as the current brush.
class BtnBrushSelect final : public SlotSelectButton {
public:
    platform::Ref<BrushList> brushList; // the list two levels up

    void start() override;
    void onPointerClick(platform::PointerEventData& eventData) override;
};

/// Scene files: `drawBrush` (else the drawing surface is looked up at start).
void registerBtnBrushSelect(platform::ComponentRegistry& registry);

} // namespace inkpass
