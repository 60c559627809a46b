#pragma once

#include "platform/core/core.h"
#include "platform/tween/tweening.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform::tweentest {

/// A component with an opacity, as the UI image will have.
class FakeImage final : public Component, public IAlphaTarget {
public:
    [[nodiscard]] float alpha() const override { return m_alpha; }
    void setAlpha(float alpha) override { m_alpha = alpha; }

private:
    float m_alpha = 1.0f;
};

/// A headless engine with a tween manager and one object to move.
struct TweenFixture : testing::Test {
    std::vector<std::string> journal; // callbacks append here
    Engine engine;
    TweenManager tweens{engine};
    GameObject& object = GameObject::create("mover");
    Transform& transform = object.transform();

    std::function<void()> note(std::string entry) {
        return [this, entry] { journal.push_back(entry); };
    }
    void tick(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.tick(seconds);
        }
    }
};

} // namespace platform::tweentest
