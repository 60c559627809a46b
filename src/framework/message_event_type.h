#pragma once

#include <cstdint>
#include <string>

namespace inkpass {

/// Message ids: 50000s are requests and answers of the game screen, 60000s the game flow,
/// 70000s advertising failures.
enum class MessageEventType : std::int32_t {
    GameMainClickLightTipBtn = 50000,
    GameMainClickLightTipBtnReturn = 50001,
    GameMainClickNextLevelBtn = 50002, // int: the next level index
    GameMainClickNextLevelBtnReturn = 50003,
    GameMainClickWatchVedioBrush = 50004,
    GameMainClickWatchVedioBrushReturn = 50005,
    GameMainClickWatchVedioColor = 50006,
    GameMainClickWatchVedioColorReturn = 50007,
    /// int: the request (50000, 50004, 50006) that ended without its reward (the video failed,
    /// never answered, was closed early or was taken over by another request): its button is
    /// live again.
    GameMainWatchVideoNoReward = 50008,

    GameStartSendToAD = 60000,
    GameMainJoinNewLevel = 60001, // int: the picture-set number, 1 to 30
    GameMainDrawLineFail = 60002,
    GameMainDrawLIneComplete = 60003,
    GameMainPassLevel = 60004,
    GamePassLevelSetCount = 60005,
    GamePassLevelSetCountReturn = 60006,
    /// The player owns the removal of ads (bought or restored): the banner goes at once and no
    /// interstitial is asked for again.
    GameAdsRemoved = 60007,

    ADVideoPlayFail = 70000,
    ADInsterstitialPlayFail = 70001,
    ShowText = 70002,
    ShowText1 = 70003,
    /// End marker, not a message; also means "no request pending".
    MessageTypeCount = 70004,
};

/// The enumerator's name, or nullptr for a value that has none.
[[nodiscard]] const char* MessageEventTypeName(MessageEventType type);
/// The enumerator's name, or the value in decimal when it has none.
[[nodiscard]] std::string MessageEventTypeText(MessageEventType type);

/// How a broadcast treats an id that nobody listens to.
enum class MessengerMode : std::uint8_t {
    DONT_REQUIRE_LISTENER = 0, // dropped silently
    REQUIRE_LISTENER = 1,      // an error
};

} // namespace inkpass
