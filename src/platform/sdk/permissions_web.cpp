#include "platform/sdk/permissions.h"

#include "platform/core/trace.h"

namespace platform {

void Permissions::request(const std::string& name) {
    // A browser has no runtime permissions to ask for: the trace keeps the request, the
    // console stays free of it.
    Trace::write("permission", {{"op", "request"}, {"name", name}});
}

} // namespace platform
