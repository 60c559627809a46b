/*
 * Plays a clip on a voice that is opened at the first play and reused afterwards. The source holds
 * its backend weakly, and liveBackend() yields null once the audio system has moved on to another
 * one. play() then opens a new voice, while muting, stopping and asking for the state touch no
 * voice.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_backend.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/core/debug_log.h"

#include <algorithm>

namespace platform {

AudioSource::~AudioSource() {
    // Not liveBackend(): the voice goes back to the backend that opened it, even when that is no
    // longer the current one.
    if (auto backend = m_backend.lock()) {
        backend->closeVoice(m_voice);
    }
}

std::shared_ptr<AudioBackend> AudioSource::liveBackend() const {
    auto backend = m_backend.lock();
    // A voice of a backend that was shut down (or replaced) is gone with it.
    return backend == AudioSystem::backend() ? backend : nullptr;
}

void AudioSource::setMute(bool mute) {
    if (m_mute == mute) {
        return;
    }
    m_mute = mute;
    if (auto backend = liveBackend()) {
        backend->setMuted(m_voice, mute);
    }
    if (m_clip) {
        Trace::Fields extra;
        extra["mute"] = mute;
        trace("mute", &extra);
    }
}

void AudioSource::setSpatialBlend(float blend) {
    m_spatialBlend = std::clamp(blend, 0.0F, 1.0F);
}

void AudioSource::play() {
    if (!m_clip) {
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::logWarning("audio: cannot play \"" + m_clip->resourcePath() +
                              "\": the source is disabled or its object inactive",
                          this);
        return;
    }
    auto backend = liveBackend();
    if (!backend) {
        backend = AudioSystem::backend();
        m_backend = backend;
        m_voice = backend->openVoice();
    }
    // Sent at each play because setMute() reaches no voice while none is live.
    backend->setMuted(m_voice, m_mute);
    backend->play(m_voice, *m_clip, m_loop);
    trace("play");
}

void AudioSource::stop() {
    if (auto backend = liveBackend()) {
        backend->stop(m_voice);
    }
    if (m_clip) {
        trace("stop");
    }
}

bool AudioSource::isPlaying() const {
    const auto backend = liveBackend();
    return backend && backend->isPlaying(m_voice);
}

void AudioSource::onEnable() {
    if (m_playOnAwake && m_clip) {
        play();
    }
}

void AudioSource::onDisable() {
    // A sound that already ran out writes no stop trace here.
    if (isPlaying()) {
        stop();
    }
}

// Callers check m_clip first, since it is dereferenced once tracing is on.
void AudioSource::trace(const char* op, const Trace::Fields* extra) const {
    if (!Trace::enabled()) {
        return;
    }
    Trace::Fields fields;
    fields["op"] = op;
    fields["path"] = m_clip->resourcePath();
    // Later keys win: m_traceFields can replace those of extra, and both can replace op and path.
    for (const Trace::Fields* more : {extra, &m_traceFields}) {
        if (more != nullptr && more->is_object()) {
            for (auto it = more->begin(); it != more->end(); ++it) {
                fields[it.key()] = it.value();
            }
        }
    }
    Trace::write("sound", fields);
}

} // namespace platform
