#pragma once

namespace platform {

class ComponentRegistry;

/// Scene-file fields of AudioSource: clip (a sound path), loop, mute, spatialBlend,
/// playOnAwake, enabled.
void registerAudioSource(ComponentRegistry& registry);

/// All of the audio module's component types (the engine's component list calls this).
void registerAudioComponents(ComponentRegistry& registry);

} // namespace platform
