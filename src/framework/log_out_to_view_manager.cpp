#include "framework/log_out_to_view_manager.h"

#include "framework/log_to_view.h"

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

} // namespace inkpass
