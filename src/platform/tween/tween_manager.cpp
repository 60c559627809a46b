/*
 * Keeps every tween and sequence as a state in one map keyed by id and moves them forward once per
 * frame. A plain tween hands eased values to its driver, while a sequence turns its own time into
 * a clock for its members, so one recursive step serves both. Handles hold an id and look the
 * state up on each call. Ending a tween only sets a flag; an update frees ended states as its last
 * act, and the depth counter keeps updates from running inside callbacks, so no update frees a
 * state that is being stepped.
 */
#include "platform/tween/tween_manager.h"

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

namespace platform {

TweenManager* TweenManager::s_current = nullptr;
// Starts at 1, so id 0 never names a state.
std::uint64_t TweenManager::s_nextId = 1;

namespace {

// Sums of float frame deltas drift; a step this close to the end counts as the end.
constexpr double kEndEpsilon = 1e-6;

// Counts the steps in progress, so a callback cannot start an update that frees their states.
struct DepthGuard {
    explicit DepthGuard(int& depth) : m_depth(depth) { ++m_depth; }
    ~DepthGuard() { --m_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
    int& m_depth;
};

// NaN needs its own test, because `seconds < 0` is false for it. Positive values, infinity
// included, pass unchanged.
float checkedSeconds(float seconds, const char* what) {
    if (std::isnan(seconds) || seconds < 0.0f) {
        Debug::logWarning(std::string("tween: ") + what + " must be 0 or more; using 0");
        return 0.0f;
    }
    return seconds;
}

} // namespace

// One tween or sequence. The map owns it through a unique_ptr, so its address holds while the map
// grows, and once ended it stays there until removeFinished runs.
struct TweenManager::State {
    struct Member {
        // Start on the sequence's clock; the member's own delay comes on top of it.
        double at;
        std::uint64_t id;
    };

    std::uint64_t id = 0;
    std::unique_ptr<TweenDriver> driver; // null for a sequence
    bool isSequence = false;
    std::vector<Member> members;
    double lastInsertAt = 0.0; // where join puts the next member
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::OutQuad;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    // Seconds counted by update, delay included. It stays 0 for a member, whose time comes from
    // its sequence.
    double elapsed = 0.0;
    bool fresh = false; // started during this frame's updates: the first step adds no time
    bool started = false;
    bool completed = false;
    bool killed = false;
    // Set by addMember and not cleared again: update and killAll skip such a state.
    bool member = false;
    bool stepping = false;
    bool finishRequested = false; // kill(true) from inside its own step

    [[nodiscard]] bool live() const { return !completed && !killed; }
    [[nodiscard]] const Object* context() const {
        return driver != nullptr ? driver->target().get() : nullptr;
    }
};

TweenManager::TweenManager(Engine& engine) {
    if (s_current != nullptr) {
        throw std::logic_error("a TweenManager already exists; destroy it before making another");
    }
    m_lastPassFrame = engine.frameCount();
    // The connection ends the pass when either of us goes; no pointer to the engine is kept.
    m_hook = engine.addHook(FramePhase::AfterUpdate, [this] { update(Time::deltaTime()); });
    s_current = this;
}

TweenManager::~TweenManager() {
    s_current = nullptr;
}

TweenManager& TweenManager::current() {
    if (s_current == nullptr) {
        throw std::logic_error(
            "no tween manager: create a platform::TweenManager beside the engine");
    }
    return *s_current;
}

bool TweenManager::exists() {
    return s_current != nullptr;
}

TweenManager::State& TweenManager::create(std::unique_ptr<TweenDriver> driver, float duration,
                                          bool sequence) {
    auto state = std::make_unique<State>();
    state->id = s_nextId++;
    state->driver = std::move(driver);
    state->isSequence = sequence;
    state->duration = sequence ? 0.0f : checkedSeconds(duration, "duration");
    state->ease = sequence ? Ease::Linear : Ease::OutQuad;
    // After the pass of frame 7, m_lastPassFrame is 7. A tween made in the updates of frame 8 sees
    // 8 > 7 and is fresh; one made after that frame's pass sees 8 > 8 fail and takes the whole
    // next delta.
    state->fresh = !m_inPass && Time::frameCount() > m_lastPassFrame;
    State& ref = *state;
    m_roots.push_back(state->id);
    m_states.emplace(state->id, std::move(state));
    return ref;
}

Tween TweenManager::add(std::unique_ptr<TweenDriver> driver, float duration) {
    if (driver == nullptr) {
        throw std::invalid_argument("TweenManager::add needs a driver");
    }
    return Tween(create(std::move(driver), duration, false).id);
}

Sequence TweenManager::createSequence() {
    return Sequence(create(nullptr, 0.0f, true).id);
}

TweenManager::State* TweenManager::find(std::uint64_t id) const {
    const auto it = m_states.find(id);
    return it != m_states.end() ? it->second.get() : nullptr;
}

TweenManager::State* TweenManager::findLive(std::uint64_t id) const {
    State* state = find(id);
    return state != nullptr && state->live() ? state : nullptr;
}

double TweenManager::lengthOf(const State& state) const {
    if (!state.isSequence) {
        return state.duration;
    }
    double length = 0.0;
    for (const State::Member& m : state.members) {
        if (const State* member = find(m.id)) {
            length = std::max(length, m.at + member->delay + lengthOf(*member));
        }
    }
    return length;
}

void TweenManager::update(float deltaSeconds) {
    if (m_depth > 0) {
        Debug::logError("tween: update called from inside a tween callback; ignored");
        return;
    }
    const DepthGuard busy(m_depth);
    m_inPass = true;
    m_lastPassFrame = Time::frameCount();
    const double dt = std::isfinite(deltaSeconds) && deltaSeconds > 0.0f ? deltaSeconds : 0.0;
    // Only tweens that existed when the pass began; those created by callbacks wait.
    const std::size_t count = m_roots.size();
    // Indexed rather than iterated, since a callback that creates a tween can reallocate m_roots.
    for (std::size_t i = 0; i < count; ++i) {
        State* state = findLive(m_roots[i]);
        if (state == nullptr || state->member) {
            continue;
        }
        if (state->fresh) {
            state->fresh = false;
        } else {
            state->elapsed += dt;
        }
        step(*state, state->elapsed);
    }
    removeFinished();
    m_inPass = false;
}

// Brings a state to `time`, which still includes its delay: with a delay of 0.5 and a length of 2,
// time 1.5 gives 1.0 active and a progress of 0.5. While the active time is negative the driver's
// begin() is held back, so a start value is read only once the delay is over.
void TweenManager::step(State& s, double time) {
    if (!s.live() || s.stepping) {
        return;
    }
    const double active = time - s.delay;
    if (active < 0.0) {
        return;
    }
    s.stepping = true;
    if (!s.started) {
        s.started = true;
        if (s.driver != nullptr && !s.driver->begin()) {
            s.killed = true; // the target is gone: end without callbacks
            s.stepping = false;
            return;
        }
    }
    const double length = lengthOf(s);
    // A length of 0 counts as the end at once, so the division below never has a zero divisor.
    const bool atEnd = active + kEndEpsilon >= length;
    const float progress = atEnd ? 1.0f : static_cast<float>(active / length);
    const float eased = atEnd ? 1.0f : evaluate(s.ease, progress);

    if (s.driver != nullptr) {
        bool alive = true;
        Engine::guarded(s.context(), [&] { alive = s.driver->apply(eased, atEnd); });
        if (!alive) {
            s.killed = true;
            s.stepping = false;
            return;
        }
    } else {
        // At the end the clock is the exact length, so members still live reach their own ends
        // before the sequence completes. Earlier, a member inserted at 2 gets time 1 when the
        // clock is 3, and a negative time, which leaves it waiting, when the clock is 1.
        const double clock = atEnd ? length : static_cast<double>(eased) * length;
        const std::vector<State::Member> members = s.members; // callbacks may not add, but may kill
        for (const State::Member& m : members) {
            if (State* member = find(m.id)) {
                step(*member, clock - m.at);
            }
        }
    }
    // Copies: a callback may replace itself through its handle while it runs.
    if (s.onUpdate && !s.killed) {
        const std::function<void()> callback = s.onUpdate;
        Engine::guarded(s.context(), callback);
    }
    if (atEnd && !s.killed) {
        // Set before the callback, so inside onComplete the tween is already inactive and killing
        // it does nothing.
        s.completed = true;
        if (s.onComplete) {
            const std::function<void()> callback = s.onComplete;
            Engine::guarded(s.context(), callback);
        }
    }
    s.stepping = false;
    // Runs a finish asked for during this step, now that `stepping` is clear. If the step itself
    // completed the tween, kill returns at once.
    if (s.finishRequested) {
        s.finishRequested = false;
        kill(s, true);
    }
}

// Without `complete` no callbacks run. With it, a last step applies the end value and runs them; a
// sequence's live members are finished by that same step.
void TweenManager::kill(State& s, bool complete) {
    if (!s.live()) {
        return;
    }
    if (complete) {
        if (s.stepping) {
            s.finishRequested = true; // finish once the current step has returned
            return;
        }
        // With the delay gone, the time below reaches the end: for a delay of 1, a duration of 2
        // and 1.5 elapsed, the step gets max(1.5, 2) = 2.
        s.delay = 0.0f;
        const DepthGuard busy(m_depth); // no update may free states while this step runs
        step(s, std::max(s.elapsed, lengthOf(s)));
        if (!s.live()) {
            return;
        }
    }
    s.killed = true;
    for (const State::Member& m : s.members) {
        if (State* member = find(m.id)) {
            kill(*member, false);
        }
    }
}

// The checks keep a state in at most one sequence and rule out cycles, since a sequence that is
// already a member accepts no more members. The recursion in lengthOf, step and forget needs this
// to terminate. A refused call changes nothing but the log.
void TweenManager::addMember(State& sequence, double at, std::uint64_t memberId) {
    State* member = find(memberId);
    const char* problem = nullptr;
    if (!sequence.isSequence) {
        problem = "the handle is not a sequence";
    } else if (!sequence.live() || sequence.started) {
        problem = "the sequence has already started or ended";
    } else if (sequence.member) {
        problem = "fill a sequence before putting it into another one";
    } else if (member == nullptr || !member->live()) {
        problem = "the tween has already ended";
    } else if (member == &sequence) {
        problem = "a sequence cannot contain itself";
    } else if (member->member) {
        problem = "the tween already belongs to a sequence";
    } else if (member->started || member->elapsed > 0.0) {
        // The elapsed test catches a tween that is still in its delay: not started, yet with time
        // already used.
        problem = "the tween has already started playing";
    } else if (!std::isfinite(at) || at < 0.0) {
        problem = "the insert time must be 0 or more";
    }
    if (problem != nullptr) {
        Debug::logWarning(std::string("tween: cannot add to the sequence: ") + problem);
        return;
    }
    member->member = true;
    sequence.members.push_back({at, memberId});
    sequence.lastInsertAt = at;
}

// Members leave m_roots at the first pass after joining, but their states stay in the map until
// forget reaches them through their sequence.
void TweenManager::removeFinished() {
    std::vector<std::uint64_t> done;
    for (std::uint64_t id : m_roots) {
        const State* state = find(id);
        if (state == nullptr || (!state->live() && !state->member)) {
            done.push_back(id); // members go with their sequence
        }
    }
    std::erase_if(m_roots, [this](std::uint64_t id) {
        const State* state = find(id);
        return state == nullptr || !state->live() || state->member;
    });
    for (std::uint64_t id : done) {
        forget(id);
    }
}

void TweenManager::forget(std::uint64_t id) {
    const auto it = m_states.find(id);
    if (it == m_states.end()) {
        return;
    }
    // Taken out of the map first, so the member list stays alive while the recursive calls erase
    // other entries.
    const std::unique_ptr<State> state = std::move(it->second);
    m_states.erase(it);
    for (const State::Member& m : state->members) {
        forget(m.id);
    }
}

int TweenManager::killTweensOf(const Object& target, bool complete) {
    // Collected before any kill, because completion callbacks may create tweens and so change
    // m_states during the loop. A match that an earlier callback has already ended is still
    // counted.
    std::vector<State*> matches;
    for (const auto& [id, state] : m_states) {
        if (state->live() && state->driver != nullptr &&
            state->driver->target().id() == target.id()) {
            matches.push_back(state.get());
        }
    }
    // Creation order, so completions run in the order the tweens were made.
    std::sort(matches.begin(), matches.end(),
              [](const State* a, const State* b) { return a->id < b->id; });
    for (State* state : matches) {
        kill(*state, complete);
    }
    return static_cast<int>(matches.size());
}

void TweenManager::killAll(bool complete) {
    // A copy, since callbacks may add to m_roots; tweens they create are not killed here.
    const std::vector<std::uint64_t> roots = m_roots;
    for (std::uint64_t id : roots) {
        if (State* state = find(id); state != nullptr && !state->member) {
            kill(*state, complete);
        }
    }
}

int TweenManager::activeCount() const {
    int count = 0;
    for (std::uint64_t id : m_roots) {
        const State* state = find(id);
        count += state != nullptr && state->live() && !state->member ? 1 : 0;
    }
    return count;
}

// Handles: every call looks the tween up again, so a stale handle is harmless.

TweenManager::State* TweenManager::liveState(std::uint64_t id) {
    // Also null without a manager, so a handle may outlive it: setters do nothing, isActive is
    // false and duration is 0.
    return s_current != nullptr ? s_current->findLive(id) : nullptr;
}

Tween& Tween::setEase(Ease ease) {
    if (auto* s = TweenManager::liveState(m_id)) {
        s->ease = ease;
    }
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    if (auto* s = TweenManager::liveState(m_id)) {
        s->delay = checkedSeconds(seconds, "delay");
    }
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (auto* s = TweenManager::liveState(m_id)) {
        s->onComplete = std::move(callback);
    }
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> callback) {
    if (auto* s = TweenManager::liveState(m_id)) {
        s->onUpdate = std::move(callback);
    }
    return *this;
}

void Tween::kill(bool complete) {
    if (auto* s = TweenManager::liveState(m_id)) {
        TweenManager::current().kill(*s, complete);
    }
}

bool Tween::isActive() const {
    return TweenManager::liveState(m_id) != nullptr;
}

float Tween::duration() const {
    const auto* s = TweenManager::liveState(m_id);
    return s != nullptr ? static_cast<float>(TweenManager::current().lengthOf(*s)) : 0.0f;
}

Sequence& Sequence::insert(float atSeconds, Tween tween) {
    if (auto* s = TweenManager::liveState(m_id)) {
        TweenManager::current().addMember(*s, atSeconds, tween.id());
    } else {
        Debug::logWarning("tween: cannot add to a sequence that has ended");
    }
    return *this;
}

Sequence& Sequence::join(Tween tween) {
    const auto* s = TweenManager::liveState(m_id);
    // Starts together with the member added last: after an insert at 2, the joined tween starts at
    // 2 too. In an empty sequence that is 0.
    return insert(s != nullptr ? static_cast<float>(s->lastInsertAt) : 0.0f, tween);
}

Sequence& Sequence::append(Tween tween) {
    // Starts at the end of the whole sequence, not of the last addition: with members over 0 to 5
    // and then 1 to 2, the new one starts at 5.
    return insert(duration(), tween);
}

} // namespace platform
