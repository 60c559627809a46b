/*
 * Passes one registry to the registration functions of the sound manager, the ad manager and the
 * three placements, so one call covers them.
 */
#include "ads/sound_and_ad_components.h"
#include "ads/ad_manager.h"
#include "ads/banner_top_on.h"
#include "ads/interstitial_top_on.h"
#include "ads/video_top_on.h"
#include "audio/sound_manager.h"

namespace inkpass {

void registerSoundAndAdComponents(platform::ComponentRegistry& registry) {
    registerSoundManager(registry);
    registerADManager(registry);
    registerBannerTopOn(registry);
    registerInterstitialTopOn(registry);
    registerVideoTopOn(registry);
}

} // namespace inkpass
