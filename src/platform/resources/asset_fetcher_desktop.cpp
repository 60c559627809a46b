#include "platform/resources/asset_fetcher.h"

namespace platform {

std::unique_ptr<AssetFetcher> makePlatformAssetFetcher() {
    return nullptr; // the asset root is a folder on disk with every file in it
}

} // namespace platform
