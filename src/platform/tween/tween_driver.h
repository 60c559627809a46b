#pragma once

#include "platform/core/ref.h"

namespace platform {

/// What a tween moves: it reads its start value when the tween starts playing and writes the
/// value for each eased progress. Both return false once the target is gone, which ends the
/// tween silently. Custom tweens implement this and go through TweenManager::add.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    TweenDriver(const TweenDriver&) = delete;
    TweenDriver& operator=(const TweenDriver&) = delete;

    /// Called once, when the tween's delay has passed: capture the start value.
    [[nodiscard]] virtual bool begin() = 0;
    /// Writes the value at eased progress `eased` (may leave [0, 1] for overshooting easings);
    /// `atEnd` is set on the last call, which must land exactly on the end value.
    [[nodiscard]] virtual bool apply(float eased, bool atEnd) = 0;
    /// The object the tween animates, if any (for killTweensOf and for naming log lines).
    [[nodiscard]] virtual Ref<Object> target() const { return {}; }

protected:
    TweenDriver() = default;
};

} // namespace platform
