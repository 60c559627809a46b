#pragma once

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/ui/graphic.h"

#include <memory>
#include <vector>

namespace platform {

class ComponentRegistry;
class Sprite;

/// A burst-and-stream of small images (its sprite, or solid squares) from the object's pivot,
/// in the object's canvas units: each particle flies off in a random direction at a random
/// speed, falls with gravity, fades out over its lifetime and is gone. Emission lasts
/// `duration` seconds (then starts over when looping); the effect plays until its last
/// particle is gone. It never catches pointer events.
class ParticleEffect : public Graphic {
public:
    struct Range {
        float min = 0;
        float max = 0;
    };

    ParticleEffect() : Graphic(false) {}
    ~ParticleEffect() override;

    /// Starts over: clears live particles, emits the burst, then streams for `duration`.
    void play();
    /// Stops emitting and removes every particle; isPlaying() is false afterwards.
    void stop();
    [[nodiscard]] bool isPlaying() const { return m_playing; }
    [[nodiscard]] bool isEmitting() const { return m_emitting; }
    [[nodiscard]] int particleCount() const { return static_cast<int>(m_particles.size()); }

    [[nodiscard]] float duration() const { return m_duration; }
    void setDuration(float seconds) { m_duration = seconds > 0 ? seconds : 0; }
    /// Particles a second while emitting.
    [[nodiscard]] float rate() const { return m_rate; }
    void setRate(float perSecond) { m_rate = perSecond > 0 ? perSecond : 0; }
    /// Particles emitted at once on play (and at each loop start).
    [[nodiscard]] int burst() const { return m_burst; }
    void setBurst(int count) { m_burst = count > 0 ? count : 0; }
    /// Canvas units a second.
    [[nodiscard]] Range speed() const { return m_speed; }
    void setSpeed(Range speed) { m_speed = speed; }
    /// Canvas units a second squared along y; negative falls.
    [[nodiscard]] float gravity() const { return m_gravity; }
    void setGravity(float gravity) { m_gravity = gravity; }
    /// Seconds each particle lives.
    [[nodiscard]] Range lifetime() const { return m_lifetime; }
    void setLifetime(Range seconds) { m_lifetime = seconds; }
    /// Edge length in canvas units.
    [[nodiscard]] Range size() const { return m_size; }
    void setSize(Range size) { m_size = size; }
    /// A particle takes one of these at random (times the effect's colour); white when empty.
    [[nodiscard]] const std::vector<Color>& colors() const { return m_colors; }
    void setColors(std::vector<Color> colors) { m_colors = std::move(colors); }
    [[nodiscard]] const std::shared_ptr<Sprite>& sprite() const { return m_sprite; }
    void setSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }
    [[nodiscard]] bool playOnAwake() const { return m_playOnAwake; }
    /// Plays whenever the effect becomes enabled and active.
    void setPlayOnAwake(bool play) { m_playOnAwake = play; }
    [[nodiscard]] bool loop() const { return m_loop; }
    void setLoop(bool loop) { m_loop = loop; }

    /// Advances the simulation by `seconds` (update() does it with the frame's time).
    void simulate(float seconds);

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void populate(DrawList& list) override;

private:
    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age;
        float lifetime;
        float size;
        Color color;
    };
    void emit(int count);

    float m_duration = 1.5F;
    float m_rate = 20.0F;
    int m_burst = 20;
    Range m_speed{200.0F, 500.0F};
    float m_gravity = -800.0F;
    Range m_lifetime{0.6F, 1.2F};
    Range m_size{12.0F, 24.0F};
    std::vector<Color> m_colors;
    std::shared_ptr<Sprite> m_sprite;
    bool m_playOnAwake = false;
    bool m_loop = false;

    std::vector<Particle> m_particles;
    float m_elapsed = 0;
    float m_owed = 0; // fractional particles carried to the next step
    bool m_playing = false;
    bool m_emitting = false;
};

/// Scene-file fields: duration, rate, burst, speed, gravity, lifetime, size, colors, sprite,
/// playOnAwake, loop.
void registerParticleEffect(ComponentRegistry& registry);

} // namespace platform
