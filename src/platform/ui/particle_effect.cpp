/*
 * Simulates a burst and a stream of short-lived particles and draws each as one quad. play()
 * resets the state and emits the burst, and update() then feeds frame time to simulate(), which
 * moves and removes particles, emits new ones and ends the effect. populate() only reads the
 * particle list. Positions are kept in the rect's local space, so live particles move along with
 * the object.
 */
#include "platform/ui/particle_effect.h"

#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/registry/component_registry.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Orders the ends first, so a range entered backwards still works: {500, 200} picks between 200
// and 500.
float pick(ParticleEffect::Range range) {
    return Random::range(std::min(range.min, range.max), std::max(range.min, range.max));
}

// Takes x as min and y as max. An empty result lets the field setters below keep the current
// range.
std::optional<ParticleEffect::Range> readRange(FieldReader& reader) {
    if (auto v = reader.readVector2()) {
        return ParticleEffect::Range{v->x, v->y};
    }
    return std::nullopt;
}

// A long frame (a stall, a debugger) should not fire the whole stream at once.
constexpr float kMaxStep = 0.1F;
// A scene value of a million a second should slow the effect down, not eat the memory.
constexpr std::size_t kMaxParticles = 10000;

} // namespace

ParticleEffect::~ParticleEffect() = default;

void ParticleEffect::play() {
    // Must come before the burst, as leftover particles would count against the limit in emit().
    m_particles.clear();
    m_elapsed = 0;
    m_owed = 0;
    m_playing = true;
    m_emitting = true;
    emit(m_burst);
}

void ParticleEffect::stop() {
    m_particles.clear();
    m_playing = false;
    m_emitting = false;
}

// At the particle limit the rest of `count` is dropped, not carried over to a later step.
void ParticleEffect::emit(int count) {
    for (int i = 0; i < count && m_particles.size() < kMaxParticles; ++i) {
        const float angle = Random::range(0.0F, 2.0F * Mathf::kPi);
        const float speed = pick(m_speed);
        Color color = Color::white();
        if (!m_colors.empty()) {
            // The index needs an integer range that leaves out its upper bound, as size() is one
            // past the last colour.
            color = m_colors[static_cast<std::size_t>(
                Random::range(0, static_cast<int>(m_colors.size())))];
        }
        // The lifetime floor of 0.01 keeps the division by lifetime in populate() away from zero.
        m_particles.push_back(Particle{{0, 0},
                                       {std::cos(angle) * speed, std::sin(angle) * speed},
                                       0,
                                       std::max(pick(m_lifetime), 0.01F),
                                       pick(m_size),
                                       color});
    }
}

// Splits the time into steps of at most kMaxStep: 0.25 s runs as 0.1, 0.1 and 0.05. Time left over
// when the effect ends is discarded.
void ParticleEffect::simulate(float seconds) {
    while (seconds > 0 && m_playing) {
        const float dt = std::min(seconds, kMaxStep);
        seconds -= dt;
        for (Particle& p : m_particles) {
            p.age += dt;
            p.velocity.y += m_gravity * dt;
            p.position += p.velocity * dt;
        }
        // Runs before emission, which frees room under the limit and leaves every survivor with
        // age below lifetime.
        std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
        if (m_emitting) {
            // The last step streams only up to the duration: at 1.45 of 1.5 s, a 0.1 s step emits
            // for 0.05 s. The clamp to zero below covers a duration lowered in mid-play.
            const float emitFor = std::min(dt, m_duration - m_elapsed);
            m_owed += m_rate * std::max(emitFor, 0.0F);
            // Whole particles go out and the fraction waits: at rate 20 and 0.016 s steps, 0.32 is
            // owed per step, so the fourth reaches 1.28, emits one and keeps 0.28.
            const int whole = static_cast<int>(m_owed);
            m_owed -= static_cast<float>(whole);
            emit(whole);
            m_elapsed += dt;
            if (m_elapsed >= m_duration) {
                // A zero duration never loops, since fmod by zero gives NaN. Otherwise the
                // overshoot carries into the next round: 1.55 of 1.5 s restarts at 0.05.
                if (m_loop && m_duration > 0) {
                    m_elapsed = std::fmod(m_elapsed, m_duration);
                    emit(m_burst);
                } else {
                    m_emitting = false;
                }
            }
        }
        // Emission ending is not enough; the effect counts as playing until its last particle has
        // expired.
        if (!m_emitting && m_particles.empty()) {
            m_playing = false;
        }
    }
}

void ParticleEffect::onEnable() {
    if (m_playOnAwake) {
        play();
    }
}

void ParticleEffect::onDisable() {
    stop();
}

void ParticleEffect::update() {
    simulate(Time::deltaTime());
    // Asks for another wake without delay only while playing, so an idle effect makes no such
    // request.
    if (m_playing) {
        Time::wakeAfter(0.0F);
    }
}

void ParticleEffect::populate(DrawList& list) {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr || m_particles.empty()) {
        return;
    }
    const Color tint = drawColor();
    const Matrix4x4& world = rt->localToWorldMatrix();
    const Texture2D* texture = m_sprite ? m_sprite->texture().get() : nullptr;
    const Rect uv = m_sprite ? m_sprite->uvRect() : Rect{0, 0, 1, 1};
    for (const Particle& p : m_particles) {
        Color c = p.color * tint;
        // Fades linearly: at age 0.3 of lifetime 0.6 half the alpha is left.
        c.a *= 1.0F - p.age / p.lifetime;
        const Color32 color = Color32::fromColor(c);
        if (color.a == 0) {
            continue;
        }
        const float half = p.size * 0.5F;
        // Bottom-left, top-left, top-right, bottom-right, the same order as
        // RectTransform::getLocalCorners().
        const Vector3 local[4] = {{p.position.x - half, p.position.y - half, 0},
                                  {p.position.x - half, p.position.y + half, 0},
                                  {p.position.x + half, p.position.y + half, 0},
                                  {p.position.x + half, p.position.y - half, 0}};
        Vector2 corners[4];
        for (int i = 0; i < 4; ++i) {
            corners[i] = toVector2(world.multiplyPoint3x4(local[i]));
        }
        list.addQuad(texture, corners, color, uv);
    }
}

void registerParticleEffect(ComponentRegistry& registry) {
    registry.add<ParticleEffect>("ParticleEffect")
        .field("duration", &ParticleEffect::setDuration)
        .field("rate", &ParticleEffect::setRate)
        .field("burst", &ParticleEffect::setBurst)
        .field("speed",
               [](ParticleEffect& e, FieldReader& r) {
                   if (auto v = readRange(r)) {
                       e.setSpeed(*v);
                   }
               })
        .field("gravity", &ParticleEffect::setGravity)
        .field("lifetime",
               [](ParticleEffect& e, FieldReader& r) {
                   if (auto v = readRange(r)) {
                       e.setLifetime(*v);
                   }
               })
        .field("size",
               [](ParticleEffect& e, FieldReader& r) {
                   if (auto v = readRange(r)) {
                       e.setSize(*v);
                   }
               })
        .field("colors",
               [](ParticleEffect& e, FieldReader& r) {
                   // Elements that do not read as a colour are skipped. The result replaces the
                   // old list even when empty, which makes particles white.
                   std::vector<Color> colors;
                   r.forEachElement([&](FieldReader& element) {
                       if (auto c = element.readColor()) {
                           colors.push_back(*c);
                       }
                   });
                   e.setColors(std::move(colors));
               })
        .field("sprite", &ParticleEffect::setSprite)
        .field("playOnAwake", &ParticleEffect::setPlayOnAwake)
        .field("loop", &ParticleEffect::setLoop)
        .field("color", &ParticleEffect::setColor);
}

} // namespace platform
