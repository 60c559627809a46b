/*
 * Turns message ids into readable text through a hand-written table of names. The text form asks
 * the table first and falls back to the number, so it has a result for every value, while the bare
 * lookup can come back empty-handed.
 */
#include "framework/message_event_type.h"

namespace inkpass {

// The result points to a string literal, so it stays valid for the whole run and the caller must
// not free it.
const char* MessageEventTypeName(MessageEventType type) {
    // There is no default label, so compilers that check enum switches can warn when a new
    // enumerator has no case here.
    switch (type) {
    case MessageEventType::GameMainClickLightTipBtn:
        return "GameMainClickLightTipBtn";
    case MessageEventType::GameMainClickLightTipBtnReturn:
        return "GameMainClickLightTipBtnReturn";
    case MessageEventType::GameMainClickNextLevelBtn:
        return "GameMainClickNextLevelBtn";
    case MessageEventType::GameMainClickNextLevelBtnReturn:
        return "GameMainClickNextLevelBtnReturn";
    // The text matches the enumerator letter for letter, "Vedio" included; renaming one means
    // changing both.
    case MessageEventType::GameMainClickWatchVedioBrush:
        return "GameMainClickWatchVedioBrush";
    case MessageEventType::GameMainClickWatchVedioBrushReturn:
        return "GameMainClickWatchVedioBrushReturn";
    case MessageEventType::GameMainClickWatchVedioColor:
        return "GameMainClickWatchVedioColor";
    case MessageEventType::GameMainClickWatchVedioColorReturn:
        return "GameMainClickWatchVedioColorReturn";
    case MessageEventType::GameMainWatchVideoNoReward:
        return "GameMainWatchVideoNoReward";
    case MessageEventType::GameStartSendToAD:
        return "GameStartSendToAD";
    case MessageEventType::GameMainJoinNewLevel:
        return "GameMainJoinNewLevel";
    case MessageEventType::GameMainDrawLineFail:
        return "GameMainDrawLineFail";
    case MessageEventType::GameMainDrawLIneComplete:
        return "GameMainDrawLIneComplete";
    case MessageEventType::GameMainPassLevel:
        return "GameMainPassLevel";
    case MessageEventType::GamePassLevelSetCount:
        return "GamePassLevelSetCount";
    case MessageEventType::GamePassLevelSetCountReturn:
        return "GamePassLevelSetCountReturn";
    case MessageEventType::GameAdsRemoved:
        return "GameAdsRemoved";
    case MessageEventType::ADVideoPlayFail:
        return "ADVideoPlayFail";
    case MessageEventType::ADInsterstitialPlayFail:
        return "ADInsterstitialPlayFail";
    case MessageEventType::ShowText:
        return "ShowText";
    case MessageEventType::ShowText1:
        return "ShowText1";
    // The end marker has a name too, so 70004 gives "MessageTypeCount", not a number.
    case MessageEventType::MessageTypeCount:
        return "MessageTypeCount";
    }
    // Reached by a value cast from an integer that matches no enumerator, such as 50009.
    return nullptr;
}

std::string MessageEventTypeText(MessageEventType type) {
    const char* name = MessageEventTypeName(type);
    // Building a std::string from a null pointer is undefined, hence the test first; 50009 becomes
    // "50009". The cast is needed because a scoped enum does not convert to an integer by itself.
    return name != nullptr ? std::string(name) : std::to_string(static_cast<std::int32_t>(type));
}

} // namespace inkpass
