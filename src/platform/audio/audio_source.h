#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/trace.h"

#include <memory>

namespace platform {

class AudioBackend;
class AudioClip;

/// Plays one clip on a voice (mixer channel) of its own. The game object owns the source; the
/// source shares its clip with the resource cache. A source without a clip (a missing sound)
/// plays nothing and reports nothing. Disabling the source or its object stops the sound;
/// enabling it again replays the clip when playOnAwake is set.
class AudioSource : public Behaviour {
public:
    AudioSource() = default;
    ~AudioSource() override;

    [[nodiscard]] const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    /// Takes effect at the next play.
    void setClip(std::shared_ptr<AudioClip> clip) { m_clip = std::move(clip); }
    [[nodiscard]] bool loop() const { return m_loop; }
    /// Takes effect at the next play.
    void setLoop(bool loop) { m_loop = loop; }
    [[nodiscard]] bool mute() const { return m_mute; }
    /// Silences or restores the sound at once, without stopping or restarting it.
    void setMute(bool mute);
    /// 0 plain 2D sound, 1 fully positional. Kept for the scene's data; the desktop mix has
    /// no listener yet, so every sound plays as 2D.
    [[nodiscard]] float spatialBlend() const { return m_spatialBlend; }
    void setSpatialBlend(float blend);
    /// Play whenever the source becomes enabled and active (including the first time).
    [[nodiscard]] bool playOnAwake() const { return m_playOnAwake; }
    void setPlayOnAwake(bool play) { m_playOnAwake = play; }

    /// Starts the clip from the beginning (again, if it was playing). A disabled source does
    /// not play (logged).
    void play();
    void stop();
    /// True from play until stop, or until a non-looping clip has run its length.
    [[nodiscard]] bool isPlaying() const;

    /// Fields added to this source's trace lines (the sound manager adds its table).
    void setTraceFields(Trace::Fields fields) { m_traceFields = std::move(fields); }

    void onEnable() override;
    void onDisable() override;

private:
    [[nodiscard]] std::shared_ptr<AudioBackend> liveBackend() const;
    void trace(const char* op, const Trace::Fields* extra = nullptr) const;

    std::shared_ptr<AudioClip> m_clip;
    bool m_loop = false;
    bool m_mute = false;
    bool m_playOnAwake = true;
    float m_spatialBlend = 0.0F;
    std::weak_ptr<AudioBackend> m_backend; // the one m_voice belongs to
    int m_voice = -1;
    Trace::Fields m_traceFields = Trace::Fields::object();
};

} // namespace platform
