/*
 * Maps each voice onto the SDL_mixer channel of the same number, with m_inUse recording which
 * numbers are taken. openVoice hands out a number that stays reserved until closeVoice, whether or
 * not anything plays on it. The other calls check it through valid first, so a closed voice or the
 * -1 of a failed openVoice does nothing and reads as not playing.
 */
#include "platform/audio/mixer_backend.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/clip_samples.h"

#include <SDL_mixer.h>

#include <algorithm>

namespace platform {

namespace {
constexpr int kFirstChannels = 16;
}

MixerBackend::MixerBackend(std::string driver) : m_driver(std::move(driver)) {
    m_inUse.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), false);
}

MixerBackend::~MixerBackend() {
    Mix_HaltChannel(-1);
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
    // With 16 channels all taken, voice is 16 and 32 are requested. The max covers an empty list,
    // where doubling 0 would request no channels at all.
    const int grown = Mix_AllocateChannels(std::max(kFirstChannels, voice * 2));
    m_inUse.resize(static_cast<std::size_t>(std::max(grown, voice)), false);
    if (voice >= grown) {
        return -1; // the mixer refused more channels: this source stays silent
    }
    m_inUse[static_cast<std::size_t>(voice)] = true;
    return voice;
}

void MixerBackend::closeVoice(int voice) {
    if (valid(voice)) {
        Mix_HaltChannel(voice);
        // The volume belongs to the channel, not the clip: without this, a voice closed while
        // muted would leave the next source given this number silent.
        Mix_Volume(voice, MIX_MAX_VOLUME);
        m_inUse[static_cast<std::size_t>(voice)] = false;
    }
}

void MixerBackend::play(int voice, const AudioClip& clip, bool loop) {
    if (!valid(voice) || clip.samples() == nullptr) {
        return;
    }
    Mix_PlayChannel(voice, clip.samples()->chunk.get(), loop ? -1 : 0);
}

void MixerBackend::stop(int voice) {
    if (valid(voice)) {
        Mix_HaltChannel(voice);
    }
}

bool MixerBackend::isPlaying(int voice) const {
    return valid(voice) && Mix_Playing(voice) != 0;
}

void MixerBackend::setMuted(int voice, bool muted) {
    if (valid(voice)) {
        Mix_Volume(voice, muted ? 0 : MIX_MAX_VOLUME);
    }
}

} // namespace platform
