#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/event_handlers.h"

namespace inkpass {

class GameManager;

/// The hit area of one answer: reports the first pointer entry of each stroke to GameManager.
class ImgAnswer : public platform::Behaviour, public platform::IPointerEnterHandler {
public:
    platform::Ref<GameManager> gmg;
    bool isPointerEnter = false;

    void start() override;
    void onPointerEnter(platform::PointerEventData& eventData) override;
    void ResetDataState() { isPointerEnter = false; }

    void setGmg(platform::Ref<GameManager> value) { gmg = value; }

private:
    void findGameManager();
};

} // namespace inkpass
