/*
 * Runs the host on desktop, where the frame loop simply blocks its caller and the page hooks have
 * nothing to do.
 */
#include "platform/host/host_platform.h"

#include "platform/host/host_options.h"

#include <SDL.h>

namespace platform {

void HostPlatform::configure(HostOptions& options) {
    if (!options.dataDir.empty()) {
        return;
    }
    if (char* path = SDL_GetPrefPath("inkpass", "inkpass")) {
        // SDL allocated the path, so it is copied before SDL_free; on failure a relative folder
        // stands in.
        options.dataDir = path;
        SDL_free(path);
    } else {
        options.dataDir = "inkpass-data";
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
