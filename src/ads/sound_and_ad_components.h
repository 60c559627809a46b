#pragma once

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

/// Lets scene files hold the two service singletons ("SoundManager", "ADManager", whose
/// `bannerTopOn`, `interstitialTopOn` and `videoTopOn` name its placements) and the three ad
/// placements ("BannerTopOn", "InterstitialTopOn", "VideoTopOn"). A scene that holds a singleton
/// has it adopted by the first Instance().
void registerSoundAndAdComponents(platform::ComponentRegistry& registry);

} // namespace inkpass
