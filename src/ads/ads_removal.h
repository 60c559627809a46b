#pragma once

namespace inkpass {

/// The player owns the removal of ads: the banner and interstitial placements then ask the SDK
/// for nothing (rewarded videos are the player's choice and stay).
[[nodiscard]] bool AdsRemoved();

} // namespace inkpass
