#pragma once

#include "platform/audio/audio_backend.h"

#include <vector>

namespace platform {

/// No sound at all (no mixer could be opened): a voice plays for its clip's length in game
/// time, so whatever waits for a sound to end behaves as with sound.
class SilentBackend final : public AudioBackend {
public:
    [[nodiscard]] int openVoice() override;
    void closeVoice(int voice) override;
    void play(int voice, const AudioClip& clip, bool loop) override;
    void stop(int voice) override;
    [[nodiscard]] bool isPlaying(int voice) const override;
    void setMuted(int /*voice*/, bool /*muted*/) override {}
    [[nodiscard]] std::string name() const override { return "silent"; }

private:
    struct Voice {
        bool open = false;
        bool playing = false;
        bool loop = false;
        double start = 0.0;
        double length = 0.0;
    };
    [[nodiscard]] const Voice* find(int voice) const;

    std::vector<Voice> m_voices;
};

} // namespace platform
