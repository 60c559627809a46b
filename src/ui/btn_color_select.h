#pragma once

#include "ui/slot_select_button.h"

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

class ColorList;

/// The select button of a colour slot (the slot's first child): a click gives its colour to
/// the stroke segments drawn from then on and saves it as the current colour.
class BtnColorSelect final : public SlotSelectButton {
public:
    platform::Ref<ColorList> colorList; // the list two levels up

    void start() override;
    void onPointerClick(platform::PointerEventData& eventData) override;
};

/// Scene files: `drawBrush` (else the drawing surface is looked up at start).
void registerBtnColorSelect(platform::ComponentRegistry& registry);

} // namespace inkpass
