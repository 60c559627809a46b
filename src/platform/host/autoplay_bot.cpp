#include "platform/host/autoplay_bot.h"

#include "platform/core/application.h"
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/trace.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace platform {

AutoplayBot::AutoplayBot(Engine& engine, AutoplayConfig config)
    : m_engine(engine), m_config(std::move(config)) {
    m_observer = Trace::addObserver([this](const Trace::Fields& line) {
        const std::string kind = line.value("kind", "");
        if (kind == "level" && line.contains("answers") && line["answers"].is_array()) {
            m_answers.clear();
            const float height = static_cast<float>(Screen::height());
            for (const auto& a : line["answers"]) {
                const float x = a.value("x", 0.0F) + a.value("w", 0.0F) / 2;
                const float y = a.value("y", 0.0F) + a.value("h", 0.0F) / 2;
                m_answers.push_back({x, height - y});
            }
            m_levelSeen = true;
        } else if (kind == "msg") {
            const std::string name = line.value("name", "");
            m_passSeen = m_passSeen || name == m_config.passMessage;
            m_failSeen = m_failSeen || name == m_config.failMessage;
        }
    });
    // Before input is read, so a queued step is delivered the same frame.
    m_hook = m_engine.addHook(
        FramePhase::BeforeUpdate, [this] { frame(); }, -100);
    m_phaseStart = Time::time();
}

AutoplayBot::~AutoplayBot() {
    Trace::removeObserver(m_observer);
    if (Engine::exists()) {
        m_engine.removeHook(m_hook);
    }
}

void AutoplayBot::giveUp(const std::string& why) {
    Debug::logError("autoplay: " + why);
    m_failed = true;
    m_phase = Phase::Done;
    Application::quit();
}

void AutoplayBot::planStroke() {
    // Start outside the first area, on the far side from the second, then through them all.
    std::vector<Vector2> points;
    if (m_answers.size() >= 2) {
        const Vector2 out = (m_answers[0] - m_answers[1]).normalized();
        points.push_back(m_answers[0] + out * 120.0F);
    } else {
        points.push_back(m_answers[0] + Vector2{-120.0F, 0.0F});
    }
    points.insert(points.end(), m_answers.begin(), m_answers.end());
    m_steps.clear();
    m_steps.push_back({0, points.front()});
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float length = Vector2::distance(points[i - 1], points[i]);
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

void AutoplayBot::leadOn() {
    GameObject* button = m_engine.scene().find(m_config.nextButtonPath);
    auto* rect = button != nullptr ? dynamic_cast<RectTransform*>(&button->transform()) : nullptr;
    if (rect == nullptr) {
        giveUp("no active next-level button at " + m_config.nextButtonPath);
        return;
    }
    Vector3 c[4];
    rect->getWorldCorners(c);
    const Vector2 centre{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    m_steps = {{0, centre}, {2, centre}};
    m_levelSeen = false;
    m_phase = Phase::WaitNextLevel;
    m_phaseStart = Time::time();
}

void AutoplayBot::frame() {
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
    case Phase::WaitNextLevel:
        if (m_levelSeen && !m_answers.empty()) {
            m_passSeen = false;
            m_failSeen = false;
            m_attempts = 0;
            planStroke();
            m_phase = Phase::WaitResult;
            m_phaseStart = Time::time();
        } else if (waited > m_config.levelTimeoutSeconds) {
            giveUp("no level with answer areas appeared");
        }
        break;
    case Phase::WaitResult:
        if (m_passSeen) {
            ++m_passed;
            Debug::log("autoplay: passed level " + std::to_string(m_passed));
            m_phase = Phase::Settle;
            m_phaseStart = Time::time();
        } else if (m_failSeen) {
            m_failSeen = false;
            if (m_attempts >= m_config.attemptsPerLevel) {
                giveUp("the stroke failed " + std::to_string(m_attempts) + " times");
            } else {
                planStroke();
            }
        } else if (waited > m_config.levelTimeoutSeconds) {
            giveUp("no result after the stroke");
        }
        break;
    case Phase::Settle:
        if (waited >= m_config.settleSeconds) {
            if (m_passed >= m_config.levels) {
                m_phase = Phase::Done;
                Application::quit();
            } else {
                leadOn();
            }
        }
        break;
    case Phase::Done:
        break;
    }
}

} // namespace platform
