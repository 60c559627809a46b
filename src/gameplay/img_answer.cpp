#include "gameplay/img_answer.h"
#include "platform/registry/component_registry.h"

#include "framework/log.h"
#include "gameplay/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/pointer_event_data.h"

namespace inkpass {

void ImgAnswer::start() {
    if (!gmg) {
        findGameManager();
    }
}

void ImgAnswer::findGameManager() {
    platform::GameObject* go = platform::GameObject::find("GameManager");
    if (go == nullptr) {
        Log::W(name() + " 没有找到GameManager组件");
        return;
    }
    gmg = go->getComponent<GameManager>();
    if (!gmg) {
        Log::W(name() + " 没有找到GameManager类");
    }
}

bool ImgAnswer::isStrokeEntry(const platform::PointerEventData& eventData) const {
    if (!eventData.pressed) {
        return false; // a hovering mouse, or a touch that began outside the window
    }
    const int stroke = gmg->PointID();
    if (stroke == GameManager::kPointNone) {
        // Only the press that is about to start a stroke, at the spot where it goes down.
        return eventData.pressPosition == eventData.position;
    }
    return stroke == eventData.pointerId;
}

void ImgAnswer::count() {
    isPointerEnter = true;
    gmg->addPiontCount();
}

void ImgAnswer::onPointerEnter(platform::PointerEventData& eventData) {
    if (isPointerEnter) {
        return;
    }
    if (!gmg) {
        findGameManager(); // an entry can come before this area's first frame
    }
    if (!gmg) {
        return;
    }
    if (isStrokeEntry(eventData)) {
        m_hoverPointer = kNoHover;
        count();
    } else {
        m_hoverPointer = eventData.pointerId;
    }
}

void ImgAnswer::onPointerExit(platform::PointerEventData& eventData) {
    if (eventData.pointerId == m_hoverPointer) {
        m_hoverPointer = kNoHover;
    }
}

void ImgAnswer::update() {
    // A mouse resting here when its button went down entered before its stroke began: the
    // stroke counts the area once it has started.
    if (m_hoverPointer != kNoHover && !isPointerEnter && gmg && gmg->PointID() == m_hoverPointer) {
        m_hoverPointer = kNoHover;
        count();
    }
}

void registerImgAnswer(platform::ComponentRegistry& registry) {
    registry.add<ImgAnswer>("ImgAnswer").field("gmg", &ImgAnswer::gmg);
}

} // namespace inkpass
