#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/event_handlers.h"

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

class GameManager;

/// The hit area of one answer: reports the first pointer entry of each stroke to GameManager.
class ImgAnswer : public platform::Behaviour,
                  public platform::IPointerEnterHandler,
                  public platform::IPointerExitHandler {
public:
    platform::Ref<GameManager> gmg;
    bool isPointerEnter = false;

    void start() override;
    void update() override;
    void onPointerEnter(platform::PointerEventData& eventData) override;
    void onPointerExit(platform::PointerEventData& eventData) override;
    void ResetDataState() { isPointerEnter = false; }

private:
    void findGameManager();
    /// Only a pointer that draws the stroke counts: the stroke's own, or the press starting it.
    [[nodiscard]] bool isStrokeEntry(const platform::PointerEventData& eventData) const;
    void count();

    int m_hoverPointer = kNoHover; // a pointer over the area that did not count (yet)
    static constexpr int kNoHover = -1000;
};

/// Scene-file fields of ImgAnswer: gmg.
void registerImgAnswer(platform::ComponentRegistry& registry);

} // namespace inkpass
