/*
 * Judges strokes and runs what follows a pass. Counted areas add up in addPiontCount, which sets
 * isPass at the third; endLineTest then reports a failure or records the pass, and plays the
 * celebration at once or, when an interstitial is due, leaves it to onPassLevelSetCountReturn.
 * resetGameDatas clears isPass and isHappy and must run before the next level is played. awake has
 * to come first, since it fills dmg.
 */
#include "gameplay/game_manager.h"
#include "platform/registry/component_registry.h"

#include "ads/ad_manager.h"
#include "audio/sound_manager.h"
#include "data/data_manager.h"
#include "framework/log.h"
#include "framework/msg_center.h"
#include "platform/core/application.h"
#include "platform/core/clock.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/particle_effect.h"
#include "ui/ui_game_main.h"

namespace inkpass {

void GameManager::awake() {
    platform::dontDestroyOnLoad(gameObject());
    dmg = DataManager::Instance();
    smg = SoundManager::Instance();
    platform::Input::setMultiTouchEnabled(false);
}

void GameManager::start() {
    platform::dontDestroyOnLoad(gameObject());
    addAllLisenter();
    SoundManager::PlayMusic("Sounds/music", true);
    invoke(&GameManager::sdkSetOnceJoinGame, kJoinGameDelay);
}

void GameManager::update() {
    testExitGame();
    dmg->SleepWaitTimeAdd();
}

// Saves before closing. dmg is checked because it is empty until awake has run; the listener is
// removed in either case, so that no message reaches a destroyed object.
void GameManager::onDestroy() {
    if (dmg) {
        dmg->SaveDatas();
        dmg->Close();
    }
    removeAllLisenter();
}

void GameManager::addAllLisenter() {
    Log::D(name() + " 消息监听注册");
    MsgCenter<>::AddListener(MessageEventType::GamePassLevelSetCountReturn,
                             Callback<>(this, &GameManager::onPassLevelSetCountReturn));
}

// Must name the same message, object and method as addAllLisenter.
void GameManager::removeAllLisenter() {
    MsgCenter<>::RemoveListener(MessageEventType::GamePassLevelSetCountReturn,
                                Callback<>(this, &GameManager::onPassLevelSetCountReturn));
}

void GameManager::onPassLevelSetCountReturn() {
    // The player may have moved on under the ad (or no pass asked for it): the right sound and
    // the particles on a level that was not passed would be a lie.
    const int level = m_celebrationLevel;
    // Cleared before the checks, so a second close message finds nothing waiting and cannot
    // celebrate again.
    m_celebrationLevel = kNoCelebration;
    if (level == kNoCelebration || !isHappy || level != dmg->CurrentLevel()) {
        Log::D(name() + ": an interstitial closed after its level was left; no celebration");
        return;
    }
    ShowPassLevelEffects();
}

void GameManager::addPiontCount() {
    ++lineInPointCount;
    Log::D("画过了" + std::to_string(lineInPointCount) + "个点");
    if (lineInPointCount >= 3) {
        isPass = true;
        lineInPointCount = 0;
    }
}

void GameManager::endLineTest() {
    if (!isPass) {
        MsgCenter<>::Broadcast(MessageEventType::GameMainDrawLineFail);
        // Areas of a failed stroke do not carry over: two in this one and one in the next do not
        // make three.
        lineInPointCount = 0;
        SoundManager::PlayEffect("Sounds/wrong", false);
        uiGameMain->ShowWrongTip();
        SoundManager::PlayShake();
        return;
    }
    // A further stroke on a level already passed is ignored, so the level is not recorded or
    // advanced twice.
    if (isHappy) {
        return;
    }
    isHappy = true;
    dmg->PassLevel();
    uiGameMain->HideAnswers();
    uiGameMain->ShowRightImage();
    MsgCenter<>::Broadcast(MessageEventType::GameMainDrawLIneComplete);
    // Stored now, after the reports that name the level just passed: a quit, a kill or a reload
    // before the next-level button still finds the pass, and the next start opens the level
    // after it. The button then only moves on.
    dmg->SetPlayerCurrentLevel(dmg->CurrentLevel() + 1);
    const bool due = dmg->isShowAD || dmg->isShowInstertitialBySleepWait;
    // Both reasons are used up even when ads are removed, so they do not linger until the next
    // pass.
    if (due) {
        dmg->isShowInstertitialBySleepWait = false;
        dmg->isShowAD = false;
    }
    if (due && !dmg->IsRemoveAds()) {
        // Set before the broadcast, in case the close is reported from within it, and read after
        // the level was moved on, because the handler compares it with CurrentLevel() at that
        // later time.
        m_celebrationLevel = dmg->CurrentLevel();
        MsgCenter<>::Broadcast(MessageEventType::GamePassLevelSetCount);
    } else {
        ShowPassLevelEffects();
    }
}

void GameManager::resetGameDatas() {
    isPass = false;
    isHappy = false;
    m_celebrationLevel = kNoCelebration; // a new level: an old pass's celebration is void
}

void GameManager::ShowPassLevelEffects() {
    particlePassLevel->gameObject().setActive(true);
    particlePassLevel->play();
    SoundManager::PlayEffect("Sounds/right", false);
    invoke(&GameManager::hideParticlePassLevel, particlePassLevel->duration());
}

void GameManager::hideParticlePassLevel() {
    if (!particlePassLevel) {
        return; // the effect went with its scene
    }
    particlePassLevel->stop();
    particlePassLevel->gameObject().setActive(false);
}

void GameManager::testExitGame() {
    const bool pressed = platform::Input::getKeyDown(platform::KeyCode::Escape) ||
                         platform::Input::getKeyDown(platform::KeyCode::Home);
    // The else keeps one press from both arming and quitting. The flag drops after 0.3 seconds:
    // presses at 0 and 0.2 quit, while presses at 0 and 0.5 only arm twice.
    if (pressed && !isClickExitButton) {
        ConfirmFirstClickExitGame();
    } else if (pressed && isClickExitButton) {
        ExitGame();
    }
}

void GameManager::ConfirmFirstClickExitGame() {
    Log::D("再次点击，退出游戏！");
    isClickExitButton = true;
    invoke(&GameManager::ChangeIsClickExitButton, kExitConfirmSeconds);
}

void GameManager::ExitGame() {
    Log::D("退出游戏！");
    // The end time goes in before the elapsed seconds are read for the report; quit comes last.
    dmg->TimeDestroy(platform::Clock::localNow());
    ADManager::ReportTimeLine(dmg->SecondsSinceTimeEnable());
    platform::Application::quit();
}

void GameManager::sdkSetOnceJoinGame() {
    // Called half a second after start; only a new player still on level 0 is reported.
    if (dmg->IsNewPlayer() && dmg->CurrentLevel() == 0) {
        MsgCenter<>::Broadcast(MessageEventType::GameStartSendToAD);
    }
}

void registerGameManager(platform::ComponentRegistry& registry) {
    registry.add<GameManager>("GameManager")
        .field("uiGameMain", &GameManager::uiGameMain)
        .field("particlePassLevel", &GameManager::particlePassLevel);
}

} // namespace inkpass
