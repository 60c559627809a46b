/*
 * Plays the game unattended, learning what is on screen from trace lines and answering with queued
 * touches. The trace observer fills in answers, controls and the pass and fail flags; the frame
 * hook sends one queued step a frame and moves the phase machine on only when the queue is empty.
 * Phases run WaitLevel, WaitResult, Settle, WaitNextLevel and round again, until enough levels are
 * passed or giveUp ends the run. Trace positions count y down from the top and touches count it up
 * from the bottom, so points are flipped when stored.
 */
#include "platform/host/autoplay_bot.h"

#include "platform/core/application.h"
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/graphic.h"
#include "platform/ui/graphic_raycaster.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr float kCoverShare = 0.9F; // of the window's width and height: a page over the game

} // namespace

AutoplayBot::AutoplayBot(Engine& engine, AutoplayConfig config)
    : m_engine(engine), m_config(std::move(config)) {
    // Both callbacks capture `this`, so the bot must stay at one address while they are connected.
    m_observer = Trace::addObserver([this](const Trace::Fields& line) { observe(line); });
    // Before input is read, so a queued step is delivered the same frame.
    m_hook = m_engine.addHook(
        FramePhase::BeforeUpdate, [this] { frame(); }, -100);
    // The wait for the first level is timed from construction.
    m_phaseStart = Time::time();
}

AutoplayBot::~AutoplayBot() = default;

void AutoplayBot::observe(const Trace::Fields& line) {
    const std::string kind = line.value("kind", "");
    const float height = static_cast<float>(Screen::height());
    if (kind == "level" && line.contains("answers") && line["answers"].is_array()) {
        // A new level line replaces the old areas; steps already queued for a stroke are not
        // touched.
        m_answers.clear();
        m_leadIn = 0.0F;
        for (const auto& a : line["answers"]) {
            if (m_answers.empty()) {
                // Taken from the first area only, where the stroke starts: a 100 x 40 area gives a
                // lead-in of 80.
                m_leadIn = 0.8F * std::max(a.value("w", 0.0F), a.value("h", 0.0F));
            }
            const float x = a.value("x", 0.0F) + a.value("w", 0.0F) / 2;
            const float y = a.value("y", 0.0F) + a.value("h", 0.0F) / 2;
            // In a window 800 high, an area with y = 100 and h = 40 has its centre at 120 from the
            // top, stored as 680.
            m_answers.push_back({x, height - y});
        }
        m_levelSeen = true;
    } else if (kind == "msg") {
        const std::string name = line.value("name", "");
        // Only the first pass since the stroke was planned sets the frame, because leadOn looks
        // for controls shown in exactly that frame.
        if (name == m_config.passMessage && !m_passSeen) {
            m_passSeen = true;
            m_passFrame = line.value("f", -1LL);
        }
        m_failSeen = m_failSeen || name == m_config.failMessage;
    } else if (kind == "ui") {
        const std::string op = line.value("op", "");
        const std::string path = line.value("path", "");
        // Dropping hidden controls matters to blocked and leadOn, which take every entry in the
        // map as still on screen.
        if (op == "hidden") {
            m_controls.erase(path);
            return;
        }
        const float w = line.value("w", 0.0F);
        const float h = line.value("h", 0.0F);
        Control& control = m_controls[path];
        // The added slash limits the match to objects below the root: with "Ads", "Ads/Close"
        // matches and "AdsInfo/Close" does not.
        control.ad = !m_config.adRoot.empty() && path.starts_with(m_config.adRoot + "/");
        control.centre = {line.value("x", 0.0F) + w / 2, height - line.value("y", 0.0F) - h / 2};
        control.size = {w, h};
        // Other operations refresh the place and size but keep the frame of showing, so a control
        // that merely moves is not taken for a new one.
        if (op == "shown") {
            control.shownFrame = line.value("f", 0LL);
        }
    }
}

// Both sides must reach the share: in a 400 x 800 window a 380 x 760 control blocks, a 400 x 600
// one does not. Ads count here too.
bool AutoplayBot::blocked() const {
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    return std::any_of(m_controls.begin(), m_controls.end(), [&](const auto& entry) {
        return entry.second.size.x >= width * kCoverShare &&
               entry.second.size.y >= height * kCoverShare;
    });
}

// Done makes later frames idle, so the failure is logged and the quit asked for once.
void AutoplayBot::giveUp(const std::string& why) {
    Debug::logError("autoplay: " + why);
    m_failed = true;
    m_phase = Phase::Done;
    Application::quit();
}

namespace {

/// What the raycaster hits at `point`: the graphic's object, or null.
GameObject* hitAt(Vector2 point) {
    Graphic* graphic = GraphicRaycaster::raycast(Engine::current().scene(), point);
    return graphic != nullptr ? &graphic->gameObject() : nullptr;
}

/// The object a press at `point` goes to: the first one up from the hit that handles down.
GameObject* pressTarget(Vector2 point) {
    GameObject* hit = hitAt(point);
    // The graphic hit may have no handler of its own, so the search climbs through its parents.
    for (Transform* t = hit != nullptr ? &hit->transform() : nullptr; t != nullptr;
         t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            if (dynamic_cast<IPointerDownHandler*>(component.get()) != nullptr) {
                return &t->gameObject();
            }
        }
    }
    return nullptr;
}

// Anticlockwise with y up: (1, 0) turned by 90 degrees becomes (0, 1).
Vector2 turned(Vector2 v, float degrees) {
    const float r = degrees * 3.14159265F / 180.0F;
    return {v.x * std::cos(r) - v.y * std::sin(r), v.x * std::sin(r) + v.y * std::cos(r)};
}

} // namespace

// Needs at least one answer; frame checks that before the first stroke of a level.
Vector2 AutoplayBot::strokeStart() const {
    // Just outside the first area (a short lead-in), on the far side from the second where there
    // is room: inside the window, and on something drawn over the surface that takes the
    // stroke (the picture), not the bare surface or another control. An area at a picture's
    // edge turns the start aside; the area itself is the last resort (a press there counts).
    const Vector2 first = m_answers[0];
    const Vector2 out =
        m_answers.size() >= 2 ? (first - m_answers[1]).normalized() : Vector2{-1.0F, 0.0F};
    // Null when nothing under the first area handles a press; every candidate then fails and the
    // area's centre is used.
    GameObject* surface = pressTarget(first);
    const float width = static_cast<float>(Screen::width());
    const float height = static_cast<float>(Screen::height());
    constexpr float kMargin = 4.0F;
    // Straight out comes first, then ever wider turns to either side; each direction tries the
    // lead-in distance before the fixed ones.
    for (const float angle : {0.0F, 45.0F, -45.0F, 90.0F, -90.0F, 135.0F, -135.0F, 180.0F}) {
        for (const float distance : {std::max(12.0F, m_leadIn), 80.0F, 50.0F, 25.0F}) {
            const Vector2 p = first + turned(out, angle) * distance;
            const bool inWindow = p.x >= kMargin && p.y >= kMargin && p.x <= width - kMargin &&
                                  p.y <= height - kMargin;
            // The press must reach the same handler as one on the area, yet hit a different object
            // drawn over it.
            if (inWindow && surface != nullptr && pressTarget(p) == surface &&
                hitAt(p) != surface) {
                return p;
            }
        }
    }
    return first;
}

void AutoplayBot::planStroke() {
    // From a start beside the first area through them all.
    std::vector<Vector2> points{strokeStart()};
    points.insert(points.end(), m_answers.begin(), m_answers.end());
    m_steps.clear();
    m_steps.push_back({0, points.front()});
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float length = Vector2::distance(points[i - 1], points[i]);
        // At 30 pixels a frame, a 100 pixel leg takes 4 moves of 25. The minimum of 1 avoids
        // dividing by zero when two points coincide.
        const int steps =
            std::max(1, static_cast<int>(std::ceil(length / m_config.pixelsPerFrame)));
        for (int s = 1; s <= steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            m_steps.push_back({1, points[i - 1] + (points[i] - points[i - 1]) * t});
        }
    }
    m_steps.push_back({2, points.back()});
    ++m_attempts;
}

// Takes the first non-ad control, in the map's order, that was shown in the frame of the pass, and
// queues a tap on it. Returns false, queuing nothing, when there is none.
bool AutoplayBot::leadOn() {
    const Control* next = nullptr;
    for (const auto& [path, control] : m_controls) {
        if (control.shownFrame == m_passFrame && !control.ad) {
            next = &control;
            break;
        }
    }
    if (next == nullptr) {
        return false;
    }
    m_steps = {{0, next->centre}, {2, next->centre}};
    ++m_taps;
    // Restarts the clock, so the retap delay counts from the latest tap.
    m_phaseStart = Time::time();
    return true;
}

void AutoplayBot::frame() {
    m_engine.wakeAfter(0.0); // it plays every frame, whatever the screen shows
    // While steps remain no phase logic runs, so a pass or fail seen in mid-stroke is acted on
    // only after the finger lifts.
    if (!m_steps.empty()) {
        const Step step = m_steps.front();
        m_steps.pop_front();
        const TouchPhase phase = step.type == 0   ? TouchPhase::Began
                                 : step.type == 1 ? TouchPhase::Moved
                                                  : TouchPhase::Ended;
        Input::queueTouch(0, phase, step.at);
        return;
    }
    const double waited = Time::time() - m_phaseStart;
    switch (m_phase) {
    case Phase::WaitLevel:
        if (m_levelSeen && !m_answers.empty() && !blocked()) {
            // Cleared before the stroke is planned, so results from before it do not count for
            // this level.
            m_passSeen = false;
            m_failSeen = false;
            m_attempts = 0;
            planStroke();
            m_phase = Phase::WaitResult;
            m_phaseStart = Time::time();
        } else if (waited > m_config.levelTimeoutSeconds) {
            giveUp(blocked() ? "a page over the game did not go away"
                             : "no level with answer areas appeared");
        }
        break;
    case Phase::WaitResult:
        if (m_passSeen) {
            ++m_passed;
            Debug::log("autoplay: passed level " + std::to_string(m_passed));
            m_phase = Phase::Settle;
            m_phaseStart = Time::time();
        } else if (m_failSeen || waited > m_config.levelTimeoutSeconds) {
            // A failed stroke, or one that something over the game swallowed: try again.
            m_failSeen = false;
            // planStroke has already counted the stroke just played, so a limit of 3 means three
            // strokes in all.
            if (m_attempts >= m_config.attemptsPerLevel) {
                giveUp("no pass after " + std::to_string(m_attempts) + " strokes");
            } else if (!blocked()) {
                planStroke();
                m_phaseStart = Time::time();
            }
        }
        break;
    case Phase::Settle:
        // Leaves time for what follows the pass to appear before a control is looked for.
        if (waited < m_config.settleSeconds) {
            break;
        }
        if (m_passed >= m_config.levels) {
            m_phase = Phase::Done;
            Application::quit();
        } else if (!blocked() && leadOn()) {
            // Cleared as the tap is queued, before it is delivered, so only a level line arriving
            // from now on ends the next wait.
            m_levelSeen = false;
            m_phase = Phase::WaitNextLevel;
        } else if (waited > m_config.levelTimeoutSeconds) {
            giveUp(blocked() ? "a page over the game did not go away"
                             : "no control appeared with the pass");
        }
        break;
    case Phase::WaitNextLevel:
        if (m_levelSeen) {
            m_taps = 0;
            m_phase = Phase::WaitLevel;
            m_phaseStart = Time::time();
        } else if (waited > m_config.retapSeconds && !blocked()) {
            // The limit is tested first, so no further tap is queued once it is reached. The first
            // tap, made in Settle, counts towards it.
            if (m_taps >= m_config.attemptsPerLevel || !leadOn()) {
                giveUp("no new level appeared after tapping the control that came with the pass");
            }
        }
        break;
    case Phase::Done:
        break;
    }
}

} // namespace platform
