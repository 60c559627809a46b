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

/// The sections of --help, in the order it lists them.
enum class OptionGroup {
    Playing, // what a player may set: window, scene, folders, settings files
    Runs,    // runs without a player: headless, frame counts, scripted input, bots
    Records, // what a run writes
};

/// An option the game adds (e.g. `--autoplay N`). `apply` gets the value (empty for a flag)
/// and returns an error text, or "" when the value is fine. --help lists it at the end of its
/// group, after the host's own.
struct HostOption {
    std::string name;      // "--autoplay"
    std::string valueName; // "N"; empty for a flag without a value
    std::string help;
    std::function<std::string(const std::string& value)> apply;
    OptionGroup group = OptionGroup::Runs;
};

/// A key the game answers in its window, for --help.
struct KeyHelp {
    std::string keys; // "F12"
    std::string help; // "shows or hides the log panel"
};

/// What --help tells beside the options.
struct UsageNotes {
    std::string dataDir; // the folder --data-dir defaults to, as it resolves here
    std::vector<KeyHelp> keys;
};

/// Reads the arguments after the program name. Returns the first problem (an unknown option,
/// a missing or malformed value) as one line, or nothing.
[[nodiscard]] std::optional<std::string> parseHostOptions(const std::vector<std::string>& args,
                                                          HostOptions& options,
                                                          const std::vector<HostOption>& extra);

/// The usage text: the options by group (the game's after the host's in each), --help last,
/// then the keys, the default data folder and how the window behaves.
[[nodiscard]] std::string hostUsage(const std::vector<HostOption>& extra,
                                    const UsageNotes& notes = {});

} // namespace platform
