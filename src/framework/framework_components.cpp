#include "framework/framework_components.h"

#include "framework/hide_self.h"
#include "framework/log_out_to_view_manager.h"
#include "framework/log_to_view.h"
#include "framework/object_hide_children.h"
#include "platform/resources/component_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace inkpass {

void registerFrameworkComponents(platform::ComponentRegistry& registry) {
    registry.add<HideSelf>("HideSelf");
    registry.add<ObjectHideChildren>("ObjectHideChildren");
    registry.add<LogToView>("LogToView")
        .field("isOutLogUI", &LogToView::setIsOutLogUI)
        .field("LogView", &LogToView::setLogView)
        .field("textUI", &LogToView::setTextUI)
        .field("button", &LogToView::setButton)
        .field("iMaxCountLog", &LogToView::setIMaxCountLog);
    registry.add<LogOutToViewManager>("LogOutToViewManager")
        .field("isOutLogUI", &LogOutToViewManager::setIsOutLogUI)
        .field("logOut", &LogOutToViewManager::setLogOut);
}

} // namespace inkpass
