#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace platform {

/// What the ad-mediation SDK tells about the ad behind a callback.
struct AdCallbackInfo {
    int networkId = 0;      ///< the ad network that served it ("ad platform" in reports)
    std::string adSourceId; ///< that network's id of the ad ("ad id" in reports)
    std::string placementId;
    std::string scenarioId; ///< the scenario the show passed, empty before a show
    std::string format;     ///< "banner", "interstitial" or "rewarded_video"
    std::string showId;     ///< unique per impression, empty before a show

    /// The key/value form, keys in a fixed order.
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    /// `toJson()` as compact JSON text, as the placements log it.
    [[nodiscard]] std::string toJsonText() const;
};

/// A failed load or play: the network's code and message, for logs only.
struct AdError {
    std::string code;
    std::string message;
};

} // namespace platform
