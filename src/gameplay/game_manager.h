#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

#include <memory>

namespace platform {
class ComponentRegistry;
class ParticleEffect;
} // namespace platform

namespace inkpass {

class DataManager;
class SoundManager;
class UIGameMain;

/// Counts the answer areas a stroke enters and, when the stroke ends, passes the level or
/// reports the failure. Also the double-press exit, the start-of-game report and the idle timer.
class GameManager : public platform::Behaviour {
public:
    static constexpr int kPointNone = -999;
    static constexpr float kExitConfirmSeconds = 0.3F;
    static constexpr float kJoinGameDelay = 0.5F;

    bool isClickExitButton = false;
    std::shared_ptr<DataManager> dmg;
    platform::Ref<SoundManager> smg;
    platform::Ref<UIGameMain> uiGameMain;
    platform::Ref<platform::ParticleEffect> particlePassLevel;
    int lineInPointCount = 0;
    bool isPass = false;
    bool isPointDown = false;
    int pointID = kPointNone;
    bool isHappy = false;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    void addPiontCount();
    void endLineTest();
    void resetGameDatas();
    void ShowPassLevelEffects();
    void hideParticlePassLevel();

    void testExitGame();
    void ConfirmFirstClickExitGame();
    [[nodiscard]] bool ConfirmClickTwiceExitGame() const { return isClickExitButton; }
    void ChangeIsClickExitButton() { isClickExitButton = false; }
    void ExitGame();
    void sdkSetOnceJoinGame();

    void addAllLisenter();
    void removeAllLisenter();
    /// An interstitial asked for at a pass closed: that level's celebration, if the player is
    /// still on it.
    void onPassLevelSetCountReturn();

    [[nodiscard]] bool IsPass() const { return isPass; }
    void IsPass(bool value) { isPass = value; }
    [[nodiscard]] bool IsPointDown() const { return isPointDown; }
    void IsPointDown(bool value) { isPointDown = value; }
    [[nodiscard]] int PointID() const { return pointID; }
    void PointID(int value) { pointID = value; }

private:
    /// The level whose celebration waits for an interstitial's close; none while nothing waits.
    static constexpr int kNoCelebration = -1;
    int m_celebrationLevel = kNoCelebration;
};

/// Scene-file fields of GameManager: uiGameMain, particlePassLevel.
void registerGameManager(platform::ComponentRegistry& registry);

} // namespace inkpass
