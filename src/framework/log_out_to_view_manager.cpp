/*
 * Keeps the on-screen log panel in step with one flag. start() hands the flag's scene value to the
 * panel, and update() flips it on the frame F12 goes down. Without a panel the flag still changes.
 */
#include "framework/log_out_to_view_manager.h"
#include "platform/registry/component_registry.h"

#include "data/data_manager.h"
#include "framework/log_to_view.h"
#include "platform/input/input.h"

namespace inkpass {

void LogOutToViewManager::IsOutLogUI(bool value) {
    isOutLogUI = value;
    if (logOut) {
        logOut->IsOutLogUI(value);
    }
}

void LogOutToViewManager::start() {
    if (logOut) {
        // The flag goes first: while the panel's own flag is false, D hides the panel and drops
        // the line.
        logOut->IsOutLogUI(isOutLogUI);
        logOut->D("out log ...");
    }
}

void LogOutToViewManager::update() {
    if (!platform::Input::getKeyDown(platform::KeyCode::F12)) {
        return;
    }
    IsOutLogUI(!isOutLogUI);
    if (isOutLogUI) {
        // A panel switched on at run time would otherwise stay empty in a release scene.
        DataManager::Instance()->isDebugView = true;
    }
}

void registerLogOutToViewManager(platform::ComponentRegistry& registry) {
    registry.add<LogOutToViewManager>("LogOutToViewManager")
        .field("isOutLogUI", &LogOutToViewManager::isOutLogUI)
        .field("logOut", &LogOutToViewManager::logOut);
}

} // namespace inkpass
