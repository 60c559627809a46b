#include "platform/host/host_platform.h"

#include "platform/host/host_options.h"

#include <cstdlib>

namespace platform {
namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

} // namespace

std::string HostPlatform::defaultDataDir() {
    // SDL_GetPrefPath's folder, worked out without making it (--help must not), and with an
    // empty XDG_DATA_HOME read as unset, as the XDG rule says.
    std::string base = variable("XDG_DATA_HOME");
    if (base.empty()) {
        const std::string home = variable("HOME");
        if (home.empty()) {
            return "inkpass-data";
        }
        base = home + (home.ends_with('/') ? "" : "/") + ".local/share";
    }
    return base + (base.ends_with('/') ? "" : "/") + "inkpass/inkpass/";
}

void HostPlatform::configure(HostOptions& options) {
    if (options.dataDir.empty()) {
        options.dataDir = defaultDataDir();
    }
}

void HostPlatform::opening() {}

void HostPlatform::started() {}

void HostPlatform::stopping() {}

void HostPlatform::runFrames(std::function<bool()> frame, std::function<void()> finished) {
    while (frame()) {
    }
    finished();
}

} // namespace platform
