#pragma once

#include "platform/tween/easing.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace platform {

/// A handle to a tween run by the TweenManager. Copies refer to the same tween. Once the tween
/// has completed or been killed (or its target is gone) the handle reads inactive and every
/// setter does nothing, so keeping one around is always safe.
class Tween {
public:
    Tween() = default;

    /// Overwrites the easing (default OutQuad for tweens, Linear for sequences).
    Tween& setEase(Ease ease);
    /// Waits `seconds` before starting; the start value is read when the wait ends.
    Tween& setDelay(float seconds);
    /// Replaces the completion callback; it runs once, after the end value has been written.
    Tween& onComplete(std::function<void()> callback);
    /// Replaces the callback run after every step that wrote a value.
    Tween& onUpdate(std::function<void()> callback);
    /// Stops the tween where it is; with `complete` it first jumps to the end (writing the end
    /// value and running onComplete).
    void kill(bool complete = false);

    /// Not yet completed, killed or left without its target.
    [[nodiscard]] bool isActive() const;
    /// Length without the delay, in seconds (a sequence: its longest member's end); 0 when gone.
    [[nodiscard]] float duration() const;
    [[nodiscard]] std::uint64_t id() const { return m_id; }
    [[nodiscard]] explicit operator bool() const { return isActive(); }
    friend bool operator==(const Tween&, const Tween&) = default;

protected:
    friend class TweenManager;
    explicit Tween(std::uint64_t id) : m_id(id) {}

    std::uint64_t m_id = 0;
};

/// A group of tweens on one clock (linear unless eased). Members start at their insert time
/// (join: with the previous one; all at 0 when only joined), the sequence lasts until its
/// latest member ends, and within a frame each member's onComplete runs before the sequence's.
/// A member whose target is destroyed drops out silently; the rest play on.
class Sequence : public Tween {
public:
    Sequence() = default;

    /// Adds `tween` starting at `atSeconds` on this sequence's clock. The tween must not have
    /// started playing or belong to another sequence; otherwise this logs and ignores it.
    Sequence& insert(float atSeconds, Tween tween);
    /// Adds `tween` starting together with the previously added one (at 0 for the first).
    Sequence& join(Tween tween);
    /// Adds `tween` starting when everything added so far has ended.
    Sequence& append(Tween tween);

    Sequence& setEase(Ease ease) {
        Tween::setEase(ease);
        return *this;
    }
    Sequence& setDelay(float seconds) {
        Tween::setDelay(seconds);
        return *this;
    }
    Sequence& onComplete(std::function<void()> callback) {
        Tween::onComplete(std::move(callback));
        return *this;
    }
    Sequence& onUpdate(std::function<void()> callback) {
        Tween::onUpdate(std::move(callback));
        return *this;
    }

private:
    friend class TweenManager;
    explicit Sequence(std::uint64_t id) : Tween(id) {}
};

} // namespace platform
