/*
 * Drives the whole tip from one clock, m_time: update() advances it and apply() recomputes the
 * hand's place, fade and tap and the dots' alpha from it. play() stores a route, rewinds the clock
 * and rebuilds the dots, each keeping the glide time at which the hand reaches it. poseAt() and
 * dotAlphaAt() take the time as an argument and change nothing, so a given moment gives the same
 * picture for the same route and settings.
 */
#include "ui/tip_hand.h"
#include "platform/registry/component_registry.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/math/mathf.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace inkpass {
namespace {

constexpr float kShortestGlide = 0.05F; // a zero glide would divide by zero
constexpr float kTapShare = 0.6F;       // the tap takes this share of the rest

} // namespace

float TipHand::glideSeconds() const {
    return std::max(glideTime, kShortestGlide);
}

float TipHand::pauseSeconds() const {
    return std::max(pauseTime, 0.0F);
}

float TipHand::loopSeconds() const {
    return glideSeconds() + pauseSeconds();
}

float TipHand::progress(float t) const {
    const float u = platform::Mathf::clamp01(t / glideSeconds());
    return u * u * (3.0F - 2.0F * u); // eased in and out, so the hand sets off and lands softly
}

float TipHand::timeAtProgress(float share) const {
    float lo = 0.0F;
    float hi = glideSeconds();
    for (int i = 0; i < 24; ++i) {
        const float mid = (lo + hi) * 0.5F;
        (progress(mid) < share ? lo : hi) = mid;
    }
    return hi;
}

TipHand::Pose TipHand::poseAt(float time) const {
    const float loop = loopSeconds();
    // Negative times count as the start, and the loop is never shorter than kShortestGlide, so
    // fmod has a nonzero divisor.
    const float t = std::fmod(std::max(time, 0.0F), loop);
    const float glide = glideSeconds();
    Pose pose;
    pose.point = m_route.pointAt(progress(std::min(t, glide)) * m_route.length());
    if (handFadeTime > 0.0F) {
        // The nearer end of the loop decides: with a 2 s loop and a 0.15 s fade, both 0.03 s and
        // 1.97 s give 0.2.
        pose.alpha = platform::Mathf::clamp01(std::min(t, loop - t) / handFadeTime);
    }
    const float pause = pauseSeconds();
    if (t > glide && pause > 0.0F && tapScale != 1.0F) {
        // A half sine wave dips to tapScale and returns to 1. With a 0.4 s pause it lasts 0.24 s,
        // lowest at 0.12 s; the clamp then holds the scale at 1.
        const float v = platform::Mathf::clamp01((t - glide) / (pause * kTapShare));
        pose.scale = 1.0F - (1.0F - tapScale) * std::sin(platform::Mathf::kPi * v);
    }
    return pose;
}

platform::Vector2 TipHand::dotPoint(std::size_t index) const {
    return index < m_dots.size() ? m_dots[index].point : platform::Vector2{};
}

float TipHand::dotAlphaAt(std::size_t index, float time) const {
    if (index >= m_dots.size() || trailFadeTime <= 0.0F || time < m_dots[index].passTime) {
        return 0.0F;
    }
    // Age wraps separately for each dot, so a fade carries on over the loop's restart: passed at
    // 1.5 s in a 2 s loop, a dot at 2.1 s has age 0.6 s and, with a 0.8 s fade, alpha 0.25.
    const float age = std::fmod(time - m_dots[index].passTime, loopSeconds());
    return platform::Mathf::clamp01(1.0F - age / trailFadeTime);
}

void TipHand::play(TipRoute route) {
    m_route = std::move(route);
    m_time = 0.0F;
    makeDots();
    apply();
}

void TipHand::clearDots() {
    for (Dot& dot : m_dots) {
        if (dot.image) {
            platform::destroy(&dot.image->gameObject());
        }
    }
    m_dots.clear();
}

void TipHand::makeDots() {
    clearDots();
    const float length = m_route.length();
    if (!trail || length <= 0.0F) {
        return;
    }
    // The floor keeps the loop below advancing when dotSpacing is zero or negative.
    const float spacing = std::max(dotSpacing, 1.0F);
    // Starting half a step in keeps dots off the route's start: length 100 with spacing 36 gives
    // 18, 54 and 90.
    for (float d = spacing * 0.5F; d < length; d += spacing) {
        platform::GameObject& object =
            platform::GameObject::createWith<platform::RectTransform>("Dot");
        auto& rt = static_cast<platform::RectTransform&>(object.transform());
        rt.setParent(trail.get(), false);
        rt.setSizeDelta({dotSize, dotSize});
        const platform::Vector2 point = m_route.pointAt(d);
        rt.setLocalPosition(
            trail->inverseTransformPoint(transform().transformPoint(platform::toVector3(point))));
        auto& image = object.addComponent<platform::Image>();
        image.setSprite(dotSprite);
        image.setRaycastTarget(false);
        image.setColor({1.0F, 1.0F, 1.0F, 0.0F});
        // The pass time is fixed here, so a later change of glideTime reaches the dots only at the
        // next play().
        m_dots.push_back({&image, point, timeAtProgress(d / length)});
    }
}

void TipHand::apply() {
    for (std::size_t i = 0; i < m_dots.size(); ++i) {
        if (m_dots[i].image) {
            m_dots[i].image->setAlpha(dotAlphaAt(i, m_time));
        }
    }
    if (!hand) {
        return;
    }
    const Pose pose = poseAt(m_time);
    platform::Transform& handTransform = hand->transform();
    const platform::Vector3 world = transform().transformPoint(platform::toVector3(pose.point));
    const platform::Transform* parent = handTransform.parent();
    handTransform.setLocalPosition(parent != nullptr ? parent->inverseTransformPoint(world)
                                                     : world);
    handTransform.setLocalScale({pose.scale, pose.scale, 1.0F});
    hand->setAlpha(m_route.empty() ? 0.0F : pose.alpha);
}

void TipHand::onEnable() {
    m_time = 0.0F;
    apply();
}

void TipHand::update() {
    m_time += platform::Time::deltaTime();
    apply();
    platform::Time::wakeAfter(0.0F); // the hand never rests
}

void registerTipHand(platform::ComponentRegistry& registry) {
    registry.add<TipHand>("TipHand")
        .field("glideTime", &TipHand::glideTime)
        .field("pauseTime", &TipHand::pauseTime)
        .field("handFadeTime", &TipHand::handFadeTime)
        .field("trailFadeTime", &TipHand::trailFadeTime)
        .field("dotSpacing", &TipHand::dotSpacing)
        .field("dotSize", &TipHand::dotSize)
        .field("tapScale", &TipHand::tapScale)
        .field("dotSprite", &TipHand::dotSprite)
        .field("hand", &TipHand::hand)
        .field("trail", &TipHand::trail);
}

} // namespace inkpass
