#pragma once

#include "platform/core/connection.h"
#include "platform/core/trace.h"
#include "platform/math/vector2.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Engine;

/// What the bot needs to know about the game it plays; the game fills it in.
struct AutoplayConfig {
    int levels = 1;              // levels to pass before quitting
    std::string passMessage;     // message name that says the stroke passed
    std::string failMessage;     // message name that says it failed
    float pixelsPerFrame = 8.0F; // how far the finger moves each frame
    float settleSeconds = 0.8F;  // wait after a pass before leading on or quitting
    float levelTimeoutSeconds = 8.0F;
    float retapSeconds = 2.0F; // no new level this long after a tap: tap again
    int attemptsPerLevel = 3;
    /// Controls under this root object belong to the ads: they can block the game, but the bot
    /// never taps them to lead on (a banner may appear in the very frame of a pass).
    std::string adRoot;
};

/// Plays the game through real input, knowing nothing of its scene: reads each level's answer
/// areas from the trace's `level` line, draws one touch stroke through them, waits for the pass
/// message, taps the control that appeared with the pass (from the trace's `ui` lines), and
/// quits after the configured number of levels, or when it cannot go on, with a log line saying
/// why. While a control covers the whole window (an ad's page) it waits for it to go.
class AutoplayBot {
public:
    AutoplayBot(Engine& engine, AutoplayConfig config);
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    [[nodiscard]] int passed() const { return m_passed; }
    [[nodiscard]] bool failed() const { return m_failed; }

private:
    enum class Phase { WaitLevel, WaitResult, Settle, WaitNextLevel, Done };
    struct Step {
        int type; // 0 down, 1 move, 2 up
        Vector2 at;
    };
    struct Control {
        Vector2 centre; // window pixels, origin bottom left
        Vector2 size;
        long long shownFrame = 0;
        bool ad = false;
    };

    void observe(const Trace::Fields& line);
    void frame();
    [[nodiscard]] Vector2 strokeStart() const;
    void planStroke();
    void giveUp(const std::string& why);
    /// Taps the control shown in the frame of the pass; false when there is none (yet).
    bool leadOn();
    /// A control covers the window: nothing under it can be touched.
    [[nodiscard]] bool blocked() const;

    Engine& m_engine;
    AutoplayConfig m_config;
    Connection m_hook;
    Connection m_observer;
    Phase m_phase = Phase::WaitLevel;
    std::vector<Vector2> m_answers;            // centres, window pixels, origin bottom left
    float m_leadIn = 0.0F;                     // pixels before the first area where a stroke starts
    std::map<std::string, Control> m_controls; // shown now, by path
    bool m_levelSeen = false;
    bool m_passSeen = false;
    bool m_failSeen = false;
    long long m_passFrame = -1;
    std::deque<Step> m_steps;
    double m_phaseStart = 0.0;
    int m_attempts = 0;
    int m_taps = 0;
    int m_passed = 0;
    bool m_failed = false;
};

} // namespace platform
