/*
 * Makes the framework's scene components known to one registry by calling the register function of
 * each component in turn.
 */
#include "framework/framework_components.h"
#include "framework/hide_self.h"
#include "framework/log_out_to_view_manager.h"
#include "framework/log_to_view.h"
#include "framework/object_hide_children.h"

namespace inkpass {

void registerFrameworkComponents(platform::ComponentRegistry& registry) {
    registerHideSelf(registry);
    registerObjectHideChildren(registry);
    registerLogToView(registry);
    registerLogOutToViewManager(registry);
}

} // namespace inkpass
