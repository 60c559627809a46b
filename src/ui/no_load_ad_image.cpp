/*
 * Closes the notice when its OK button is clicked and restarts the idle timer.
 */
#include "ui/no_load_ad_image.h"
#include "platform/registry/component_registry.h"

#include "data/data_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"

namespace inkpass {

void NoLoadADImage::start() {
    if (btnOK) {
        // The handler holds a Ref and checks it at each click, so it does nothing once the notice
        // is gone. The connection is kept for onDestroy() to cut.
        m_ok = btnOK->onClick().connect([self = platform::Ref<NoLoadADImage>(this)] {
            if (NoLoadADImage* notice = self.get()) {
                notice->onClickOK();
            }
        });
    }
}

void NoLoadADImage::onDestroy() {
    m_ok.disconnect();
}

void NoLoadADImage::onClickOK() {
    gameObject().setActive(false);
    DataManager::Instance()->SleepWaitTimeReset();
}

void registerNoLoadADImage(platform::ComponentRegistry& registry) {
    registry.add<NoLoadADImage>("NoLoadADImage").field("btnOK", &NoLoadADImage::btnOK);
}

} // namespace inkpass
