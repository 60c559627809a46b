#pragma once

namespace platform {
class ComponentRegistry;
}

namespace inkpass {

/// Lets scene files hold the two service singletons ("SoundManager", "ADManager"); a scene
/// that holds one has it adopted by the first Instance(). Neither reads fields of its own.
void registerSoundAndAdComponents(platform::ComponentRegistry& registry);

} // namespace inkpass
