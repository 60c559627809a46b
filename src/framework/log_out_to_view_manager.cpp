#include "framework/log_out_to_view_manager.h"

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

} // namespace inkpass
