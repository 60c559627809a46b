#pragma once

#include "platform/sdk/local_ad_network_settings.h"
#include "platform/sdk/local_store_settings.h"

#include <optional>
#include <string>

namespace platform {

/// The accounts and ids of the outside services, read from Datas/sdk_settings.json (the host's
/// `--sdk-settings FILE` names another file). App ids and keys are credentials: nothing here
/// logs them, and errors name the field, never its value. Empty means "not configured".
struct SdkSettings {
    struct Ads {
        std::string appId;  ///< 14 lowercase hex characters
        std::string appKey; ///< 32 lowercase hex characters
        std::string bannerPlacementId;
        std::string interstitialPlacementId;
        std::string rewardedVideoPlacementId;
        std::string interstitialScenarioId;
        std::string rewardedVideoScenarioId;
    };
    struct Analytics {
        std::string gameAnalyticsAppId;    ///< 32 uppercase hex characters
        std::string installTrackingAppKey; ///< 32 lowercase hex characters
        std::string installTrackingChannelId = "channelId";
    };

    Ads ads;
    Analytics analytics;
    LocalAdNetworkSettings localAds;
    LocalStoreSettings localStore;

    /// Reads a settings file. Keys it leaves out keep their defaults; unknown keys are logged
    /// and ignored. A missing or unreadable file, malformed JSON, a value of the wrong type or
    /// an id of the wrong form or a number out of range logs one error line naming the file (and
    /// field) and gives nothing.
    [[nodiscard]] static std::optional<SdkSettings> load(const std::string& path);
    /// As `load`, from text; `source` names it in log lines.
    [[nodiscard]] static std::optional<SdkSettings> parse(const std::string& text,
                                                          const std::string& source);

    /// `Application::dataPath()` + "/Datas/sdk_settings.json".
    [[nodiscard]] static std::string defaultPath();
    /// The settings of `defaultPath()` with the file `patchPath` laid over them as a JSON
    /// merge patch (RFC 7386/7396: objects merge key by key, null removes a key, anything else
    /// replaces), checked as `load` checks a file; errors name `patchPath`. A shipped file that
    /// is missing counts as empty.
    [[nodiscard]] static std::optional<SdkSettings> loadOverDefault(const std::string& patchPath);
    /// The host's `--sdk-settings FILE`: `loadOverDefault(path)`, made current now. On failure
    /// the error is logged, the built-in defaults become current (the shipped file alone is not
    /// used instead) and it returns false.
    static bool useFile(const std::string& path);
    /// The settings in force: those of the last `useFile` / `setCurrent`, or else of
    /// `defaultPath()`, loaded on first use (its failure logged once, the defaults kept).
    [[nodiscard]] static SdkSettings current();
    static void setCurrent(SdkSettings settings);
    /// Forgets the current settings, so the next `current()` loads the default file again.
    static void resetCurrent();
};

} // namespace platform
