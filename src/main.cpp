// The program (desktop and browser): the engine's host, with the game's parts plugged in.
#include "game_components.h"
#include "gameplay/level_manger.h"
#include "platform/host/autoplay_bot.h"
#include "platform/host/host.h"
#include "platform/sdk/local_ad_overlay.h"
#include "platform/sdk/sdk_settings.h"

#include <memory>
#include <optional>
#include <string>

namespace {

/// What the game's own options ask for; shared by the host's calls, which in the browser run
/// after main's stack is gone.
struct GameOptions {
    // 0 means no bot; the option stores only values above 0.
    int autoplayLevels = 0;
    // Empty means that no settings file is applied.
    std::string sdkSettings;
    std::unique_ptr<platform::AutoplayBot> bot;
};

// stoi stops at the first character that is not part of the number, so `used` is compared with the
// whole length: "12" gives 12, while "12x" stops at 2 of 3 characters and is refused. "0" and "-3"
// fail the sign test; "abc" and numbers too large for an int throw and also end as nullopt.
std::optional<int> positiveInt(const std::string& text) {
    try {
        std::size_t used = 0;
        const int value = std::stoi(text, &used);
        if (used == text.size() && value > 0) {
            return value;
        }
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    auto game = std::make_shared<GameOptions>();
    platform::HostSetup setup;
    setup.registerComponents = [](platform::ComponentRegistry& registry) {
        inkpass::registerGameComponents(registry);
    };
    setup.options.push_back(
        {"--autoplay", "N", "a bot passes N levels through real touches, then quits",
         [game](const std::string& value) -> std::string {
             const auto levels = positiveInt(value);
             if (!levels) {
                 // A non-empty result is the error text; an empty one accepts the option.
                 return "--autoplay needs a whole number above 0, not '" + value + "'";
             }
             game->autoplayLevels = *levels;
             return {};
         }});
    setup.options.push_back({"--sdk-settings", "FILE",
                             "ad, analytics and store settings and failure modes (JSON merge patch "
                             "over the shipped ones)",
                             [game](const std::string& value) -> std::string {
                                 // Only the path is kept here; the file is applied in `started`.
                                 game->sdkSettings = value;
                                 return {};
                             },
                             platform::OptionGroup::Playing});
    setup.keys = {
        {"Escape, Home", "twice within 0.3 s: quit (Escape is a phone's Back)"},
        {"F12", "show or hide the on-screen log panel (its filter box keeps the lines containing "
                "what is typed in it)"},
    };
    // No LevelManger exists yet, so the default name stem is used: stored level 4 asks for
    // Levels/Vellum_Level5-1 and -2. A scene that sets another nameImageFornt would load different
    // paths.
    setup.loading = [](platform::Engine&) {
        // The first frame shows the stored level: its pictures decode while the scene builds.
        inkpass::LevelManger::prefetch(inkpass::LevelManger::storedLevelPaths());
    };
    setup.started = [game](platform::Engine& engine, const platform::HostOptions&) {
        // The file goes first, so that the bot's autoClose below is laid over its settings and not
        // the other way round.
        if (!game->sdkSettings.empty()) {
            platform::SdkSettings::useFile(game->sdkSettings);
        }
        if (game->autoplayLevels > 0) {
            // Ads close themselves for the bot, which waits while one covers the game.
            platform::SdkSettings settings = platform::SdkSettings::current();
            settings.localAds.autoClose = true;
            platform::SdkSettings::setCurrent(settings);
        }
        if (game->autoplayLevels > 0) {
            platform::AutoplayConfig config;
            config.levels = game->autoplayLevels;
            config.passMessage = "GameMainDrawLIneComplete";
            config.failMessage = "GameMainDrawLineFail";
            // Taken from the overlay's own constant, so the bot looks for the same name if it
            // changes.
            config.adRoot = platform::LocalAdOverlay::kObjectName;
            game->bot = std::make_unique<platform::AutoplayBot>(engine, config);
        }
    };
    // The lambdas in `setup` share ownership of the options, so without this reset the bot, which
    // was built on the engine, would live until the last of them is gone.
    setup.quitting = [game](platform::Engine&) { game->bot.reset(); };
    return platform::runHost(argc, argv, setup);
}
