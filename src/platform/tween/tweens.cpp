#include "platform/tween/tweens.h"

#include "platform/core/game_object.h" // completes Transform (its children are GameObjects)
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/tween/tween_driver.h"
#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>

namespace platform {

namespace {

// A tween of one value of a transform. Get and Set read and write it; Mix interpolates.
template <class Value, class Get, class Set, class Mix>
class TransformDriver final : public TweenDriver {
public:
    // The lambdas are stored by value, each with its own type, so a driver depends on nothing from
    // the call that made it.
    TransformDriver(Transform& target, Value end, Get get, Set set, Mix mix)
        : m_target(&target), m_end(end), m_get(get), m_set(set), m_mix(mix) {}

    bool begin() override {
        Transform* t = m_target.get();
        if (t == nullptr) {
            return false;
        }
        m_start = m_get(*t);
        return true;
    }

    bool apply(float eased, bool atEnd) override {
        Transform* t = m_target.get();
        if (t == nullptr) {
            return false;
        }
        // Writing m_end itself at the end avoids the rounding that a mix at 1 could leave.
        m_set(*t, atEnd ? m_end : m_mix(m_start, m_end, eased));
        return true;
    }

    [[nodiscard]] Ref<Object> target() const override { return m_target; }

private:
    Ref<Transform> m_target;
    Value m_start{};
    Value m_end;
    Get m_get;
    Set m_set;
    Mix m_mix;
};

template <class Value, class Get, class Set, class Mix>
Tween startTransformTween(Transform& target, Value end, float duration, Get get, Set set, Mix mix) {
    return TweenManager::current().add(
        std::make_unique<TransformDriver<Value, Get, Set, Mix>>(target, end, get, set, mix),
        duration);
}

// The mixes are unclamped so that easings which overshoot can pass the end: from 2 to 10, an eased
// value of 1.1 gives 10.8 with the float mix.
constexpr auto kMixVector = [](Vector3 a, Vector3 b, float t) {
    return Vector3::lerpUnclamped(a, b, t);
};
constexpr auto kMixFloat = [](float a, float b, float t) { return a + (b - a) * t; };
constexpr auto kMixRotation = [](Quaternion a, Quaternion b, float t) {
    return Quaternion::slerpUnclamped(a, b, t);
};

// Fades anything with an alpha. It holds the target as an Object, because Ref can tell when that
// has been destroyed, and casts across to IAlphaTarget on each use.
class FadeDriver final : public TweenDriver {
public:
    FadeDriver(Object& target, float end) : m_target(&target), m_end(end) {}

    bool begin() override {
        IAlphaTarget* t = resolve();
        if (t == nullptr) {
            return false;
        }
        m_start = t->alpha();
        return true;
    }

    bool apply(float eased, bool atEnd) override {
        IAlphaTarget* t = resolve();
        if (t == nullptr) {
            return false;
        }
        t->setAlpha(atEnd ? m_end : m_start + (m_end - m_start) * eased);
        return true;
    }

    [[nodiscard]] Ref<Object> target() const override { return m_target; }

private:
    [[nodiscard]] IAlphaTarget* resolve() const {
        return dynamic_cast<IAlphaTarget*>(m_target.get());
    }

    Ref<Object> m_target;
    float m_start = 1.0f;
    float m_end;
};

// Has no target that could vanish, so begin() and apply() return true and the tween runs until its
// end or a kill.
class IntDriver final : public TweenDriver {
public:
    IntDriver(int from, int to, std::function<void(int)> onUpdate)
        : m_from(from), m_to(to), m_onUpdate(std::move(onUpdate)) {}

    bool begin() override { return true; }

    bool apply(float eased, bool atEnd) override {
        int value = m_to;
        if (!atEnd) {
            // Widened to double before subtracting, since the span of two ints can overflow int:
            // from -2000000000 to 2000000000 is 4000000000. Halfway from 0 to 5 gives 2.5, which
            // rounds to 2; halfway from 0 to 7 gives 3.5, which rounds to 4.
            const double v = m_from + (static_cast<double>(m_to) - m_from) * eased;
            // Overshooting easings can leave the int range on a wide span.
            constexpr double kLow = std::numeric_limits<int>::min();
            constexpr double kHigh = std::numeric_limits<int>::max();
            // Clamped before the cast, because converting a double outside the int range is
            // undefined behaviour. Both int limits are exact as doubles.
            value = static_cast<int>(std::clamp(std::nearbyint(v), kLow, kHigh)); // ties to even
        }
        if (m_onUpdate) {
            m_onUpdate(value);
        }
        return true;
    }

private:
    int m_from;
    int m_to;
    std::function<void(int)> m_onUpdate;
};

} // namespace

Tween doMove(Transform& target, Vector3 endWorld, float duration) {
    return startTransformTween(
        target, endWorld, duration, [](const Transform& t) { return t.position(); },
        [](Transform& t, Vector3 v) { t.setPosition(v); }, kMixVector);
}

Tween doMoveX(Transform& target, float endWorldX, float duration) {
    return startTransformTween(
        target, endWorldX, duration, [](const Transform& t) { return t.position().x; },
        [](Transform& t, float x) {
            // Reads the position afresh on each step, so changes others made to y and z since the
            // last step are kept.
            Vector3 p = t.position();
            p.x = x;
            t.setPosition(p);
        },
        kMixFloat);
}

Tween doLocalMoveX(Transform& target, float endLocalX, float duration) {
    return startTransformTween(
        target, endLocalX, duration, [](const Transform& t) { return t.localPosition().x; },
        [](Transform& t, float x) {
            Vector3 p = t.localPosition();
            p.x = x;
            t.setLocalPosition(p);
        },
        kMixFloat);
}

namespace {

// A move to wherever the goal stands on each step.
class FollowDriver final : public TweenDriver {
public:
    FollowDriver(Transform& target, Transform& goal) : m_target(&target), m_goal(&goal) {}

    bool begin() override {
        Transform* t = m_target.get();
        if (t == nullptr || !m_goal) {
            return false;
        }
        m_start = t->position();
        return true;
    }

    bool apply(float eased, bool atEnd) override {
        Transform* t = m_target.get();
        const Transform* goal = m_goal.get();
        if (t == nullptr || goal == nullptr) {
            return false;
        }
        const Vector3 end = goal->position();
        t->setPosition(atEnd ? end : Vector3::lerpUnclamped(m_start, end, eased));
        return true;
    }

    [[nodiscard]] Ref<Object> target() const override { return m_target; }

private:
    Ref<Transform> m_target;
    Ref<Transform> m_goal;
    Vector3 m_start{};
};

} // namespace

Tween doMoveTo(Transform& target, Transform& goal, float duration) {
    return TweenManager::current().add(std::make_unique<FollowDriver>(target, goal), duration);
}

// Only the final orientation survives the conversion to a quaternion, so whole turns are lost: 360
// degrees is the same orientation as 0.
Tween doLocalRotate(Transform& target, Vector3 endDegrees, float duration) {
    return startTransformTween(
        target, Quaternion::euler(endDegrees), duration,
        [](const Transform& t) { return t.localRotation(); },
        [](Transform& t, Quaternion q) { t.setLocalRotation(q); }, kMixRotation);
}

Tween doRotate(Transform& target, Vector3 endDegrees, float duration) {
    return startTransformTween(
        target, Quaternion::euler(endDegrees), duration,
        [](const Transform& t) { return t.rotation(); },
        [](Transform& t, Quaternion q) { t.setRotation(q); }, kMixRotation);
}

Tween doScale(Transform& target, Vector3 endScale, float duration) {
    return startTransformTween(
        target, endScale, duration, [](const Transform& t) { return t.localScale(); },
        [](Transform& t, Vector3 v) { t.setLocalScale(v); }, kMixVector);
}

Tween doScale(Transform& target, float endScale, float duration) {
    return doScale(target, Vector3{endScale, endScale, endScale}, duration);
}

Tween doFade(IAlphaTarget& target, float endAlpha, float duration) {
    // The interface is not itself an Object, so this casts across to the object behind it, which
    // the driver needs for its Ref.
    auto* object = dynamic_cast<Object*>(&target);
    if (object == nullptr) {
        throw std::invalid_argument("doFade: the alpha target must be a component (an Object)");
    }
    return TweenManager::current().add(std::make_unique<FadeDriver>(*object, endAlpha), duration);
}

Tween doInt(int from, int to, float duration, std::function<void(int)> onUpdate) {
    return TweenManager::current().add(std::make_unique<IntDriver>(from, to, std::move(onUpdate)),
                                       duration);
}

Sequence createSequence() {
    return TweenManager::current().createSequence();
}

} // namespace platform
