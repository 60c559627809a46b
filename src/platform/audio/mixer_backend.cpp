/*
 * Maps each voice to the SDL_mixer channel of the same number, with m_inUse recording which
 * channels are taken. Sources open a voice first, and later calls check it against that table, so
 * a refused voice (-1) or a closed one does nothing.
 */
#include "platform/audio/mixer_backend.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/clip_samples.h"

#include <algorithm>

namespace platform {

namespace {
constexpr int kFirstChannels = 16;
}

MixerBackend::MixerBackend(const MixerLibrary& mixer, std::string driver)
    : m_mixer(mixer), m_driver(std::move(driver)) {
    m_inUse.assign(static_cast<std::size_t>(m_mixer.allocateChannels(kFirstChannels)), false);
}

MixerBackend::~MixerBackend() {
    // Channel -1 means all channels, so this must run before the mixer is closed.
    m_mixer.haltChannel(-1);
}

bool MixerBackend::valid(int voice) const {
    return voice >= 0 && static_cast<std::size_t>(voice) < m_inUse.size() &&
           m_inUse[static_cast<std::size_t>(voice)];
}

int MixerBackend::openVoice() {
    const auto freeSlot = std::find(m_inUse.begin(), m_inUse.end(), false);
    if (freeSlot != m_inUse.end()) {
        *freeSlot = true;
        return static_cast<int>(freeSlot - m_inUse.begin());
    }
    const int voice = static_cast<int>(m_inUse.size());
    // Doubles the channels: with 16 taken, voice is 16 and 32 are requested. The minimum covers an
    // empty table, where doubling gives 0.
    const int grown = m_mixer.allocateChannels(std::max(kFirstChannels, voice * 2));
    m_inUse.resize(static_cast<std::size_t>(std::max(grown, voice)), false);
    if (voice >= grown) {
        return -1; // the mixer refused more channels: this source stays silent
    }
    m_inUse[static_cast<std::size_t>(voice)] = true;
    return voice;
}

void MixerBackend::closeVoice(int voice) {
    if (valid(voice)) {
        m_mixer.haltChannel(voice);
        // Volume belongs to the channel, so without this reset the next source would inherit a
        // mute.
        m_mixer.volume(voice, MIX_MAX_VOLUME);
        m_inUse[static_cast<std::size_t>(voice)] = false;
    }
}

void MixerBackend::play(int voice, const AudioClip& clip, bool loop) {
    if (!valid(voice) || clip.samples() == nullptr) {
        return;
    }
    // Loops count repeats after the first pass: -1 repeats endlessly, 0 plays once. The last -1
    // sets no time limit.
    m_mixer.playChannelTimed(voice, clip.samples()->chunk.get(), loop ? -1 : 0, -1);
}

void MixerBackend::stop(int voice) {
    if (valid(voice)) {
        m_mixer.haltChannel(voice);
    }
}

bool MixerBackend::isPlaying(int voice) const {
    return valid(voice) && m_mixer.playing(voice) != 0;
}

void MixerBackend::setMuted(int voice, bool muted) {
    if (valid(voice)) {
        m_mixer.volume(voice, muted ? 0 : MIX_MAX_VOLUME);
    }
}

} // namespace platform
