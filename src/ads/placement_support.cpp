/*
 * Gives the ad placements their shared log routes, text forms and access to ADManager. A line goes
 * to the engine console, the game's debug log or the on-screen queue kept by DataManager, and the
 * paired helpers write to the queue last.
 */
#include "ads/placement_support.h"

#include "ads/ad_manager.h"
#include "data/data_manager.h"
#include "framework/log.h"
#include "platform/core/debug_log.h"
#include "platform/sdk/ad_callback_info.h"

namespace inkpass {

void AdConsole(const std::string& line) {
    platform::Debug::console(line);
}

void AdQueue(const std::string& line) {
    DataManager::Instance()->AddLog(line);
}

void AdConsoleAndQueue(const std::string& line) {
    AdConsole(line);
    AdQueue(line);
}

void AdDebugAndQueue(const std::string& line) {
    Log::D(line);
    AdQueue(line);
}

const char* AdFlagText(bool value) {
    return value ? "True" : "False";
}

std::string AdPlatformOf(const platform::AdCallbackInfo& info) {
    return std::to_string(info.networkId);
}

// Listeners fetch the pointer anew for each event and use it within that callback, never storing
// it, so a destroyed manager is noticed here.
ADManager* LiveAdManager(const platform::Ref<ADManager>& admg, std::string_view event) {
    ADManager* manager = admg.get();
    if (manager == nullptr) {
        platform::Debug::logWarning("Ad callback " + std::string(event) +
                                    " arrived after its ADManager was destroyed; dropped");
    }
    return manager;
}

} // namespace inkpass
