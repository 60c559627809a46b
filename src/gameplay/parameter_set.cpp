/*
 * Copies the scene's tuning values into the objects that use them, in two steps. awake() sets the
 * debug switches and fetches the shared managers; start(), through initParameters(), then hands
 * out the log view switch, level limit, stroke geometry and draw pacing. The second step uses
 * pointers the first one stored, so awake() has to run before it.
 */
#include "gameplay/parameter_set.h"
#include "platform/registry/component_registry.h"

#include "audio/sound_manager.h"
#include "data/data_manager.h"
#include "framework/log.h"
#include "framework/log_out_to_view_manager.h"
#include "gameplay/draw_lines_use_image.h"
#include "ui/ui_game_main.h"

namespace inkpass {

void ParameterSet::awake() {
    // The switch goes first: creating the data manager already writes debug lines (keys a new
    // player's store lacks), and with debugging off none may show.
    Log::IsEnableLogOut(isDebug);
    dmg = DataManager::Instance();
    dmg->isDebugView = isDebugView;
    dmg->IsDebug(isDebug);
    smg = SoundManager::Instance();
    logOut = LogOutToViewManager::Instance();
}

void ParameterSet::initParameters() {
    // Each target is checked by itself, so a scene that leaves line or uiGameMain unset still gets
    // the other values applied.
    if (logOut) {
        logOut->IsOutLogUI(isDebugView);
    }
    if (dmg) {
        dmg->MaxLevel(maxLevel);
    }
    if (line) {
        line->distance = distance;
        line->lineWidth = lineWidth;
        line->offsetX = offsetX;
    }
    if (uiGameMain) {
        uiGameMain->SetRandomCount(randomCount);
        uiGameMain->SetRandomLastCount(lastCount);
        uiGameMain->SetRandomWaitTime(waitTime);
        uiGameMain->SetRandomWatiTimeAdd(waitTimeAdd);
    }
}

void registerParameterSet(platform::ComponentRegistry& registry) {
    // These strings are the keys scene files use, so renaming one breaks existing scenes.
    registry.add<ParameterSet>("ParameterSet")
        .field("isDebug", &ParameterSet::isDebug)
        .field("isDebugView", &ParameterSet::isDebugView)
        .field("maxLevel", &ParameterSet::maxLevel)
        .field("lineWidth", &ParameterSet::lineWidth)
        .field("offsetX", &ParameterSet::offsetX)
        .field("distance", &ParameterSet::distance)
        .field("randomCount", &ParameterSet::randomCount)
        .field("lastCount", &ParameterSet::lastCount)
        .field("waitTime", &ParameterSet::waitTime)
        .field("waitTimeAdd", &ParameterSet::waitTimeAdd)
        .field("line", &ParameterSet::line)
        .field("uiGameMain", &ParameterSet::uiGameMain);
}

} // namespace inkpass
