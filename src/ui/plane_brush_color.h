#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/signal.h"
#include "platform/math/color.h"

#include <memory>
#include <vector>

namespace platform {
class Button;
class ComponentRegistry;
class GameObject;
class Image;
class Sprite;
} // namespace platform

namespace inkpass {

class BrushList;
class ColorList;
class DataManager;
class SlotList;

/// The brush and colour panel: two pages switched by tabs, and on each a watch-video button.
/// A watched video runs a short lottery over the still-locked brushes (or colours) and unlocks
/// the one it lands on. The pages' slots belong to BrushList and ColorList.
///
/// A reward is never lost: a draw cut short by closing the panel grants its prize at once, and
/// a reward that arrives while the panel is closed is granted without the animation.
class PlaneBrushColor : public platform::Behaviour {
public:
    static constexpr platform::Color kTabSelected{143.0F / 255.0F, 131.0F / 255.0F, 183.0F / 255.0F,
                                                  1.0F};
    static constexpr float kWatchButtonsDelay = 0.01F;

    std::shared_ptr<DataManager> dmg;
    platform::Ref<platform::Image> imgBGGray;
    platform::Ref<platform::Image> imgBGPurple;
    platform::Ref<platform::Button> btnClose;
    platform::Ref<platform::Button> btnBrush;
    platform::Ref<platform::Button> btnColor;
    platform::Ref<platform::GameObject> brushPlane; // carries BrushList; children are the slots
    platform::Ref<platform::GameObject> colorPlane; // carries ColorList
    platform::Ref<platform::Button> btnWatchVedio;
    platform::Ref<platform::Button> btnWatchVedioColor;
    bool isClickBtnWatchVideoBrush = true; // armed: a click sends a request
    bool isClickBtnWatchVideoColor = true;
    bool isSelectBrushPlane = true;
    bool isSelectColorPlane = false;
    /// Locked ids that a draw may land on, from the last catalogue id down.
    std::vector<int> arrRandomBrush;
    std::vector<int> arrRandomColor;
    std::vector<int> randomArr; // created empty; nothing reads it
    int randomCount = 15;       // steps of a draw
    int lastCount = 5;          // where the slowing phase begins
    float waitTime = 0.2F;      // pause after each step
    float waitTimeAdd = 0.04F;  // seed of the slowing phase's growing extra pause

    void awake() override;
    void onEnable() override { testShowWatchBtns(); }
    void start() override;
    void onDisable() override;
    void onDestroy() override;

    /// The picture of brush `id` (its slot's select button), or null.
    [[nodiscard]] std::shared_ptr<platform::Sprite> GetBursh(int id) const;
    /// The select-button image of colour slot `id` (its colour is colour `id`), or null.
    [[nodiscard]] platform::Image* GetColor(int id) const;

    [[nodiscard]] int RandomCount() const { return randomCount; }
    void RandomCount(int value) { randomCount = value; }
    [[nodiscard]] int LastCount() const { return lastCount; }
    void LastCount(int value) { lastCount = value; }
    [[nodiscard]] float WaitTime() const { return waitTime; }
    void WaitTime(float value) { waitTime = value; }
    [[nodiscard]] float WaitTimeAdd() const { return waitTimeAdd; }
    void WaitTimeAdd(float value) { waitTimeAdd = value; }

    void clickCloseBtn();
    void clickBrushBtn();
    void clickColorBtn();
    void clickVedioBtnBrush();
    void clickVedioBtnColor();
    /// The brush video was watched to its reward: draw a brush.
    void clickVedioBtnBrushEnd();
    void clickVedioBtnColorEnd();
    /// A video request ended without its reward: the watch button that asked is armed again.
    void onVideoNoReward(int request);

    platform::Routine randomBrush();
    platform::Routine randomColor();
    void initBrushArr();
    void initColorArr();
    /// Hides a watch button whose pool is empty, shows it on its selected page.
    void testShowWatchBtns();

    /// A draw of that kind is running (its prize not granted yet).
    [[nodiscard]] bool IsDrawingBrush() const { return m_brush.running; }
    [[nodiscard]] bool IsDrawingColor() const { return m_color.running; }

private:
    enum class Kind { Brush, Color };
    /// One kind's draw in progress.
    struct Draw {
        bool running = false;
        int prizeIndex = 0; // into the pool: the slot the draw stands on
        int pending = 0;    // rewards that came while it ran; each gets its own draw after it
        platform::RoutineHandle routine;
    };

    void startDraw(Kind kind);
    platform::Routine runDraw(Kind kind);
    /// Unlocks the prize: shown, owned, saved, out of the pool, the button re-armed.
    void grant(Kind kind);
    void onWatchClick(Kind kind);
    /// The tab of that kind: its page shown, the other hidden, the watch buttons and the tab
    /// colours to match.
    void selectPage(Kind kind);
    void registerButtons();

    [[nodiscard]] Draw& drawOf(Kind kind) { return kind == Kind::Brush ? m_brush : m_color; }
    [[nodiscard]] std::vector<int>& poolOf(Kind kind) {
        return kind == Kind::Brush ? arrRandomBrush : arrRandomColor;
    }
    [[nodiscard]] std::vector<int>& ownedOf(Kind kind);
    [[nodiscard]] const platform::Ref<platform::Button>& watchOf(Kind kind) const {
        return kind == Kind::Brush ? btnWatchVedio : btnWatchVedioColor;
    }
    [[nodiscard]] bool& armedOf(Kind kind) {
        return kind == Kind::Brush ? isClickBtnWatchVideoBrush : isClickBtnWatchVideoColor;
    }
    [[nodiscard]] BrushList* brushList() const;
    [[nodiscard]] ColorList* colorList() const;
    [[nodiscard]] SlotList* listOf(Kind kind) const;

    Draw m_brush;
    Draw m_color;
    bool m_listening = false;
    std::vector<platform::Connection> m_clicks;
};

/// Scene files: the references above from imgBGGray to btnWatchVedioColor, and the four
/// tuning values.
void registerPlaneBrushColor(platform::ComponentRegistry& registry);

} // namespace inkpass
