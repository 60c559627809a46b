#include "ui/brush_list.h"

#include "data/data_manager.h"
#include "framework/log.h"
#include "platform/core/game_object.h"
#include "platform/registry/component_registry.h"
#include "ui/btn_brush_select.h"

#include <string>

namespace inkpass {
namespace {

int currentBrush() {
    return DataManager::Instance()->playerData.BrushID;
}

} // namespace

void BrushList::start() {
    markCurrentSlot();
    invoke(&BrushList::changeCurrentBrushBGColor, kRepaintDelay);
}

void BrushList::markCurrentSlot() {
    if (!arrBrush) {
        initArrBrush();
    }
    PaintSlotAt(*arrBrush, currentBrush(), SlotColors::kHighlight);
}

void BrushList::initArrBrush() {
    arrBrush.emplace();
    const int current = currentBrush();
    for (int i = 0; i < transform().childCount(); ++i) {
        platform::Transform& slot = transform().getChild(i);
        arrBrush->emplace_back(&slot);
        if (slot.childCount() > 0) {
            if (auto* button = slot.getChild(0).gameObject().getComponent<BtnBrushSelect>()) {
                button->Id(i);
            }
        }
        if (i == current) {
            PaintSlot(slot, SlotColors::kHighlight);
        }
    }
}

void BrushList::changeCurrentBrushBGColor() {
    if (arrBrush) {
        PaintSlotAt(*arrBrush, currentBrush(), SlotColors::kHighlight);
    }
}

void BrushList::SetChildrenColor() {
    if (arrBrush) {
        PaintSlots(*arrBrush, SlotColors::kNormal);
    }
}

void BrushList::SetChildColor(int index) {
    SetChildrenColor();
    if (!arrBrush) {
        return;
    }
    PaintSlotAt(*arrBrush, currentBrush(), SlotColors::kHighlight);
    if (SlotAt(*arrBrush, index) == nullptr) {
        Log::W(name() + " 没有这个位置：" + std::to_string(index));
        return;
    }
    PaintSlotAt(*arrBrush, index, SlotColors::kDrawn);
}

void BrushList::ShowNowGet(int index) {
    if (!arrBrush) {
        initArrBrush();
    }
    platform::Transform* slot = SlotAt(*arrBrush, index);
    if (slot == nullptr) {
        Log::W(name() + " 没有这个位置：" + std::to_string(index));
        return;
    }
    PaintSlot(*slot, SlotColors::kNormal);
    if (slot->childCount() == 0) {
        Log::D("没找到子物体");
        return;
    }
    slot->getChild(0).gameObject().setActive(true);
}

void registerBrushList(platform::ComponentRegistry& registry) {
    registry.add<BrushList>("BrushList");
}

} // namespace inkpass
