#include "gameplay/img_answer.h"

#include "framework/log.h"
#include "gameplay/game_manager.h"
#include "platform/core/game_object.h"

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

void ImgAnswer::onPointerEnter(platform::PointerEventData& /*eventData*/) {
    if (isPointerEnter) {
        return;
    }
    isPointerEnter = true;
    if (!gmg) {
        findGameManager(); // an entry can come before this area's first frame
    }
    gmg->addPiontCount();
}

} // namespace inkpass
