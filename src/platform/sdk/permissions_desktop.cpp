/*
 * Records a permission request in the log and the trace, and gives the caller no answer.
 */
#include "platform/sdk/permissions.h"

#include "platform/core/debug_log.h"
#include "platform/core/trace.h"

namespace platform {

void Permissions::request(const std::string& name) {
    Debug::log("Permission requested (desktop: nothing to grant): " + name);
    Trace::write("permission", {{"op", "request"}, {"name", name}});
}

} // namespace platform
