#pragma once

#include "platform/math/vector2.h"

#include <deque>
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
    std::string nextButtonPath;  // scene path of the button that leads on
    float pixelsPerFrame = 8.0F; // how far the finger moves each frame
    float settleSeconds = 0.8F;  // wait after a pass before leading on or quitting
    float levelTimeoutSeconds = 8.0F;
    int attemptsPerLevel = 3;
};

/// Plays the game through real input: reads each level's answer areas from the trace's `level`
/// line, draws one touch stroke through them, waits for the pass message, taps the next-level
/// button, and quits after the configured number of levels (or when it cannot go on, with a
/// log line saying why).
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

    void frame();
    void planStroke();
    void giveUp(const std::string& why);
    void leadOn();

    Engine& m_engine;
    AutoplayConfig m_config;
    int m_hook = 0;
    int m_observer = 0;
    Phase m_phase = Phase::WaitLevel;
    std::vector<Vector2> m_answers; // centres, window pixels, origin bottom left
    bool m_levelSeen = false;
    bool m_passSeen = false;
    bool m_failSeen = false;
    std::deque<Step> m_steps;
    double m_phaseStart = 0.0;
    int m_attempts = 0;
    int m_passed = 0;
    bool m_failed = false;
};

} // namespace platform
