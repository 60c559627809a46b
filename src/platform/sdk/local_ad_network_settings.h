#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// How a format of the local ad network misbehaves, to drive the game's failure branches.
enum class AdFailure {
    None,
    NoFill,       ///< every load fails with "no fill"
    LoadError,    ///< every load fails with a network error
    PlayError,    ///< loads succeed, every show fails
    NeverAnswers, ///< loads succeed, a show is taken and nothing is ever reported
};

[[nodiscard]] std::optional<AdFailure> adFailureFromName(std::string_view name);
[[nodiscard]] const char* adFailureName(AdFailure failure);

/// The local ad network's behaviour (the "localAdNetwork" section of the SDK settings).
struct LocalAdNetworkSettings {
    double startLatencySeconds = 0.2;
    double loadLatencySeconds = 0.5;
    /// Chance that a load fills, 0 to 1, drawn from a generator seeded with `seed`.
    double fill = 1.0;
    std::uint32_t seed = 1;
    /// The rewarded video's countdown: the reward needs the video watched this long.
    double rewardedVideoSeconds = 5.0;
    /// Closes shown ads without a tap (for bots and unattended runs): an interstitial after
    /// `interstitialAutoCloseSeconds`, a rewarded video when its countdown ends.
    bool autoClose = false;
    double interstitialAutoCloseSeconds = 2.0;
    bool failStart = false;
    AdFailure banner = AdFailure::None;
    AdFailure interstitial = AdFailure::None;
    AdFailure rewardedVideo = AdFailure::None;
};

} // namespace platform
