#pragma once

#include "platform/core/application.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// What `inkpass [options]` was asked to do.
struct HostOptions {
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    std::string dataDir; // "" = the user's data folder
    std::string assets;  // "" = the build's asset folder
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    bool headless = false;
    long long frames = 0;        // 0 = until the window closes or the game quits
    float fixedDt = 0;           // 0 = real time
    std::string script;          // timed input, JSON lines
    std::string trace;           // JSON lines of what the game did
    std::string stats;           // per-frame timings, JSON lines
    std::string screenshot;      // the last frame as PNG
    std::string scene;           // "" = "Scenes/Game" when it exists, else "Scenes/Sample"
    ScreenInsets safeAreaInsets; // simulated notch: pixels off each edge
    bool help = false;
};

/// An option the game adds (e.g. `--autoplay N`). `apply` gets the value (empty for a flag)
/// and returns an error text, or "" when the value is fine.
struct HostOption {
    std::string name;      // "--autoplay"
    std::string valueName; // "N"; empty for a flag without a value
    std::string help;
    std::function<std::string(const std::string& value)> apply;
};

/// Reads the arguments after the program name. Returns the first problem (an unknown option,
/// a missing or malformed value) as one line, or nothing.
[[nodiscard]] std::optional<std::string> parseHostOptions(const std::vector<std::string>& args,
                                                          HostOptions& options,
                                                          const std::vector<HostOption>& extra);

/// The usage text, with the game's options after the host's.
[[nodiscard]] std::string hostUsage(const std::vector<HostOption>& extra);

} // namespace platform
