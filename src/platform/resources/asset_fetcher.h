#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

/// Brings an asset file that was left out of the first download into the asset root: in the
/// browser, from the page's own server.
class AssetFetcher {
public:
    virtual ~AssetFetcher() = default;
    /// Called once, on the frame thread and never from within fetch: "" when the file is in
    /// place, else why not.
    using Done = std::function<void(const std::string& error)>;
    /// Fetches `url` (relative to where the game came from) into the file `into`.
    virtual void fetch(const std::string& url, const std::string& into, Done done) = 0;
};

/// This platform's fetcher: the page's server in the browser; none on desktop, whose asset
/// root holds every file.
[[nodiscard]] std::unique_ptr<AssetFetcher> makePlatformAssetFetcher();

} // namespace platform
