#pragma once

#include <string>

namespace platform {

class AudioClip;

/// What audio sources play through: the SDL mixer (a device, or SDL's dummy driver), or
/// silence that still keeps time. Each source owns one voice (a mixer channel) for its life.
class AudioBackend {
public:
    AudioBackend() = default;
    virtual ~AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;

    /// A voice of its own for one source; give it back with closeVoice.
    [[nodiscard]] virtual int openVoice() = 0;
    virtual void closeVoice(int voice) = 0;

    /// Starts `clip` from the beginning on `voice`, replacing what it played.
    virtual void play(int voice, const AudioClip& clip, bool loop) = 0;
    virtual void stop(int voice) = 0;
    [[nodiscard]] virtual bool isPlaying(int voice) const = 0;
    /// Silences or restores the voice; a sound keeps running either way.
    virtual void setMuted(int voice, bool muted) = 0;

    [[nodiscard]] virtual std::string name() const = 0;
};

} // namespace platform
