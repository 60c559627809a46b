/*
 * Answers whether ads are removed by asking DataManager afresh each call.
 */
#include "ads/ads_removal.h"

#include "data/data_manager.h"

namespace inkpass {

bool AdsRemoved() {
    return DataManager::Instance()->IsRemoveAds();
}

} // namespace inkpass
