#pragma once

#include <string>

namespace platform {

/// Runtime permissions. On a phone this asks the system; on desktop there is nothing to ask,
/// so a request is logged and traced (`permission` line) and nothing answers; in the browser
/// it is only traced (the page has no such permissions).
class Permissions {
public:
    static void request(const std::string& name);
};

} // namespace platform
