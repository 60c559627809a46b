/*
 * Registers AudioSource under its scene-file name and routes each key through a setter rather than
 * a raw member, so spatialBlend arrives clamped to 0..1 and enabled goes through the switch
 * inherited from Behaviour.
 */
#include "platform/audio/audio_components.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/registry/component_registry.h"

namespace platform {

void registerAudioSource(ComponentRegistry& registry) {
    registry.add<AudioSource>("AudioSource")
        .field("clip", &AudioSource::setClip)
        .field("loop", &AudioSource::setLoop)
        .field("mute", &AudioSource::setMute)
        .field("spatialBlend", &AudioSource::setSpatialBlend)
        .field("playOnAwake", &AudioSource::setPlayOnAwake)
        .field("enabled", &Behaviour::setEnabled);
}

void registerAudioComponents(ComponentRegistry& registry) {
    registerAudioSource(registry);
}

} // namespace platform
