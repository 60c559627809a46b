#include "ui/color_list.h"

#include "data/data_manager.h"
#include "framework/log.h"
#include "platform/core/game_object.h"
#include "platform/registry/component_registry.h"
#include "platform/ui/image.h"
#include "ui/btn_color_select.h"

#include <string>

namespace inkpass {
namespace {

int currentColor() {
    return DataManager::Instance()->playerData.ColorID;
}

} // namespace

void ColorList::markCurrentSlot() {
    if (!arrColor) {
        initArrColor();
    }
    PaintSlotAt(*arrColor, currentColor(), SlotColors::kHighlight);
}

void ColorList::initArrColor() {
    arrColor.emplace();
    for (int i = 0; i < transform().childCount(); ++i) {
        platform::Transform& slot = transform().getChild(i);
        arrColor->emplace_back(&slot);
        if (slot.childCount() > 0) {
            if (auto* button = slot.getChild(0).gameObject().getComponent<BtnColorSelect>()) {
                button->Id(i);
            }
        }
    }
}

void ColorList::SetChildrenColor() {
    if (arrColor) {
        PaintSlots(*arrColor, SlotColors::kNormal);
    }
}

void ColorList::SetChildColor(int index) {
    SetChildrenColor();
    if (!arrColor) {
        return;
    }
    PaintSlotAt(*arrColor, currentColor(), SlotColors::kHighlight);
    if (SlotAt(*arrColor, index) == nullptr) {
        Log::W(name() + " 没有这个位置：" + std::to_string(index));
        return;
    }
    PaintSlotAt(*arrColor, index, SlotColors::kDrawn);
}

void ColorList::ShowNowGet(int index) {
    if (!arrColor) {
        initArrColor();
    }
    platform::Transform* slot = SlotAt(*arrColor, index);
    if (slot == nullptr) {
        Log::D("arrColor[index] == null");
        return;
    }
    if (!PaintSlot(*slot, SlotColors::kNormal)) {
        Log::D("arrColor[index].GetComponent<Image>() == null");
    }
    if (slot->childCount() == 0) {
        Log::D("没找到子物体");
        return;
    }
    slot->getChild(0).gameObject().setActive(true);
}

void registerColorList(platform::ComponentRegistry& registry) {
    registry.add<ColorList>("ColorList");
}

} // namespace inkpass
