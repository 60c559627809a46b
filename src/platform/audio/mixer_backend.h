#pragma once

#include "platform/audio/audio_backend.h"
#include "platform/audio/mixer_library.h"

#include <string>
#include <vector>

namespace platform {

/// Voices are SDL_mixer channels, one per source; the channel count grows as sources are
/// made, so no source ever waits for a free channel. The mixer must be open (AudioSystem).
class MixerBackend final : public AudioBackend {
public:
    /// On `mixer`'s open mixer.
    MixerBackend(const MixerLibrary& mixer, std::string driver);
    ~MixerBackend() override;

    [[nodiscard]] int openVoice() override;
    void closeVoice(int voice) override;
    void play(int voice, const AudioClip& clip, bool loop) override;
    void stop(int voice) override;
    [[nodiscard]] bool isPlaying(int voice) const override;
    void setMuted(int voice, bool muted) override;
    [[nodiscard]] std::string name() const override { return "mixer on " + m_driver; }

    [[nodiscard]] int channelCount() const { return static_cast<int>(m_inUse.size()); }

private:
    [[nodiscard]] bool valid(int voice) const;

    MixerLibrary m_mixer;
    std::string m_driver;
    std::vector<bool> m_inUse; // one entry per allocated channel
};

} // namespace platform
