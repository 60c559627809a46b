#include "ads/sound_and_ad_components.h"

#include "ads/ad_manager.h"
#include "ads/banner_top_on.h"
#include "ads/interstitial_top_on.h"
#include "ads/video_top_on.h"
#include "audio/sound_manager.h"
#include "platform/resources/component_registry.h"

namespace inkpass {

void registerSoundAndAdComponents(platform::ComponentRegistry& registry) {
    registry.add<SoundManager>("SoundManager");
    registry.add<ADManager>("ADManager")
        .field("bannerTopOn", &ADManager::setBannerTopOn)
        .field("interstitialTopOn", &ADManager::setInterstitialTopOn)
        .field("videoTopOn", &ADManager::setVideoTopOn);
    registry.add<BannerTopOn>("BannerTopOn");
    registry.add<InterstitialTopOn>("InterstitialTopOn");
    registry.add<VideoTopOn>("VideoTopOn");
}

} // namespace inkpass
