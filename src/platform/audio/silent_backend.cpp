/*
 * Keeps time for voices without making sound: play stamps the game time and the clip's length, and
 * isPlaying compares them with the clock when asked, so nothing has to run each frame. A voice
 * number is an index into m_voices, whose slots are reused but not erased, so open numbers stay
 * valid. Calls with a closed or unknown number fail in find and change nothing.
 */
#include "platform/audio/silent_backend.h"

#include "platform/audio/audio_clip.h"
#include "platform/core/time.h"

namespace platform {

int SilentBackend::openVoice() {
    for (std::size_t i = 0; i < m_voices.size(); ++i) {
        if (!m_voices[i].open) {
            m_voices[i] = Voice{.open = true};
            return static_cast<int>(i);
        }
    }
    m_voices.push_back(Voice{.open = true});
    return static_cast<int>(m_voices.size() - 1);
}

const SilentBackend::Voice* SilentBackend::find(int voice) const {
    if (voice < 0 || static_cast<std::size_t>(voice) >= m_voices.size() ||
        !m_voices[static_cast<std::size_t>(voice)].open) {
        return nullptr;
    }
    return &m_voices[static_cast<std::size_t>(voice)];
}

void SilentBackend::closeVoice(int voice) {
    if (find(voice) != nullptr) {
        m_voices[static_cast<std::size_t>(voice)] = Voice{};
    }
}

void SilentBackend::play(int voice, const AudioClip& clip, bool loop) {
    if (find(voice) != nullptr) {
        m_voices[static_cast<std::size_t>(voice)] = Voice{.open = true,
                                                          .playing = true,
                                                          .loop = loop,
                                                          .start = Time::time(),
                                                          .length = clip.length()};
    }
}

void SilentBackend::stop(int voice) {
    if (find(voice) != nullptr) {
        m_voices[static_cast<std::size_t>(voice)].playing = false;
    }
}

bool SilentBackend::isPlaying(int voice) const {
    const Voice* v = find(voice);
    // A clip of length 2 started at 10 still plays at 11.5 and has ended at 12, without the flag
    // being cleared. A looping voice ignores length.
    return v != nullptr && v->playing && (v->loop || Time::time() - v->start < v->length);
}

} // namespace platform
