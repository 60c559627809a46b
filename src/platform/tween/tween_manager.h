#pragma once

#include "platform/core/connection.h"
#include "platform/tween/easing.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_driver.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace platform {

class Engine;
class Object;

/// Runs every tween. One manager lives beside the running engine (the host's, or a test's) and
/// advances tweens in the engine's AfterUpdate phase by the frame's delta; `current()` is it.
///
/// Timing: a tween started during a frame's updates begins at that frame's time (its first step
/// adds no time), one started between frames or in a tween callback first moves by the next
/// frame's delta. A step that passes the end writes the exact end value and completes. Tweens
/// created by callbacks during a step wait for the next one.
class TweenManager {
public:
    /// Binds to `engine` and hooks into its frame. Destroy the manager before the engine.
    explicit TweenManager(Engine& engine);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// The live manager; throws std::logic_error when there is none.
    [[nodiscard]] static TweenManager& current();
    [[nodiscard]] static bool exists();

    /// Starts a tween of `driver` over `duration` seconds (a negative or NaN duration is logged
    /// and taken as 0, which completes on the first step). The manager owns the driver.
    Tween add(std::unique_ptr<TweenDriver> driver, float duration);
    /// Starts an empty sequence; fill it with insert / join / append before it first steps.
    Sequence createSequence();

    /// Advances every running tween by `deltaSeconds` (the engine hook calls this; tests may
    /// too). Callbacks run in tween creation order.
    void update(float deltaSeconds);

    /// Kills every tween (members of sequences included) animating `target`; returns how many.
    int killTweensOf(const Object& target, bool complete = false);
    void killAll(bool complete = false);
    /// Tweens and sequences currently running at the top level (not counting members).
    [[nodiscard]] int activeCount() const;

private:
    friend class Tween;
    friend class Sequence;
    struct State;

    [[nodiscard]] static State* liveState(std::uint64_t id);
    [[nodiscard]] State* find(std::uint64_t id) const;
    [[nodiscard]] State* findLive(std::uint64_t id) const;
    State& create(std::unique_ptr<TweenDriver> driver, float duration, bool sequence);
    void step(State& state, double time);
    void kill(State& state, bool complete);
    void addMember(State& sequence, double at, std::uint64_t memberId);
    [[nodiscard]] double lengthOf(const State& state) const;
    void removeFinished();
    void forget(std::uint64_t id);

    Connection m_hook; // the tween pass, after updates
    long long m_lastPassFrame = 0;
    bool m_inPass = false; // inside update(): tweens created now wait for the next one
    int m_depth = 0;       // steps in progress (update, or kill with complete)
    std::unordered_map<std::uint64_t, std::unique_ptr<State>> m_states;
    std::vector<std::uint64_t> m_roots; // top-level tweens in creation order

    static TweenManager* s_current;
    static std::uint64_t s_nextId; // never reused, so a stale handle cannot reach a new tween
};

} // namespace platform
