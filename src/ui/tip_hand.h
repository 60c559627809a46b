#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector2.h"
#include "ui/tip_route.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace platform {
class ComponentRegistry;
class Image;
class Sprite;
class Transform;
} // namespace platform

namespace inkpass {

/// The moving part of a newbie tip: a hand that glides along a route, rests at its end (with a
/// tap, if asked) and starts again, leaving a dotted trail whose dots fade once the hand has
/// passed them. Everything shown is a function of the time since the tip was last shown, so a
/// tip shown again starts from the beginning.
class TipHand : public platform::Behaviour {
public:
    // Timings in seconds; the scene sets the shipped ones.
    float glideTime = 1.6F;     // from the route's start to its end
    float pauseTime = 0.4F;     // resting at the end before the next loop
    float handFadeTime = 0.15F; // the hand fades in as a loop starts and out as it ends
    float trailFadeTime = 0.8F; // a dot fades out over this once the hand has passed it
    float dotSpacing = 36.0F;   // units of this object's space between dots
    float dotSize = 22.0F;
    float tapScale = 1.0F; // the hand's scale at the bottom of a tap while resting; 1: no tap
    std::shared_ptr<platform::Sprite> dotSprite;
    platform::Ref<platform::Image> hand;      // its pivot is the finger tip
    platform::Ref<platform::Transform> trail; // the dots are made under it

    /// Where the hand is and how it looks at a moment of the loop.
    struct Pose {
        platform::Vector2 point; // the finger tip, in this object's space
        float alpha = 1.0F;
        float scale = 1.0F;
    };

    /// Starts the loop over on `route` (in this object's local space), making its dots.
    void play(TipRoute route);
    [[nodiscard]] const TipRoute& route() const { return m_route; }
    /// Seconds since the tip was last shown or given a route.
    [[nodiscard]] float time() const { return m_time; }
    [[nodiscard]] float loopSeconds() const;
    [[nodiscard]] Pose poseAt(float time) const;
    [[nodiscard]] std::size_t dotCount() const { return m_dots.size(); }
    /// Where dot `index` lies and how visible it is at `time`.
    [[nodiscard]] platform::Vector2 dotPoint(std::size_t index) const;
    [[nodiscard]] float dotAlphaAt(std::size_t index, float time) const;

    void onEnable() override;
    void update() override;

private:
    struct Dot {
        platform::Ref<platform::Image> image;
        platform::Vector2 point;
        float passTime = 0.0F; // when in a loop the hand reaches it
    };

    /// The share of the route covered `t` seconds into the glide (eased in and out).
    [[nodiscard]] float progress(float t) const;
    /// The glide time at which the hand has covered `share` of the route.
    [[nodiscard]] float timeAtProgress(float share) const;
    [[nodiscard]] float glideSeconds() const;
    [[nodiscard]] float pauseSeconds() const;
    void makeDots();
    void clearDots();
    void apply();

    TipRoute m_route;
    std::vector<Dot> m_dots;
    float m_time = 0.0F;
};

/// Scene-file fields of TipHand: glideTime, pauseTime, handFadeTime, trailFadeTime, dotSpacing,
/// dotSize, tapScale, dotSprite, hand, trail.
void registerTipHand(platform::ComponentRegistry& registry);

} // namespace inkpass
