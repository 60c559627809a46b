/*
 * Exercises the tween manager through engine ticks and direct updates: when a tween's time starts
 * to count, how delay and kill behave, and what happens when callbacks throw or call back into it.
 * Tweens find the manager by themselves, so one must exist before a tween is started, and there
 * can be one at a time. The Tween returned is a handle that may outlive both the tween and the
 * manager.
 */
#include "tween_fixture.h"

#include <limits>
#include <stdexcept>
#include <string>

namespace platform::tweentest {
namespace {

// Starts a linear move in its update on a chosen frame.
class StartsInUpdate final : public Behaviour {
public:
    void update() override {
        // The counter keeps growing past two, so the move is started just once.
        if (++m_frames == 2) {
            doMove(transform(), {1, 0, 0}, 1.0f).setEase(Ease::Linear);
        }
    }

private:
    int m_frames = 0;
};

TEST_F(TweenFixture, ATweenRunsFromTheGameTimeItWasStartedAt) {
    // Between frames: the next frame's whole delta counts.
    doMoveX(transform, 1.0f, 1.0f).setEase(Ease::Linear);
    tick(0.25f);
    EXPECT_FLOAT_EQ(transform.position().x, 0.25f);

    // During a frame's updates: that frame's time is already now, so it adds nothing yet.
    GameObject& starter = GameObject::create("starter");
    starter.addComponent<StartsInUpdate>();
    tick(0.25f); // starter's first update
    tick(0.25f); // starts here
    EXPECT_FLOAT_EQ(starter.transform().position().x, 0.0f);
    tick(0.25f);
    EXPECT_FLOAT_EQ(starter.transform().position().x, 0.25f);
}

TEST_F(TweenFixture, ChainStartedFromOnCompleteKeepsTheRhythm) {
    // The rocking answer marker: swing out, swing back, again, with no pause between legs.
    std::vector<double> legEnds;
    // A named std::function, so that the lambda can start itself again from the inner completion.
    // It and legEnds are captured by reference and must live through the ticks below.
    std::function<void()> swing = [&] {
        doRotate(transform, {0, 0, -50}, 0.3f).onComplete([&] {
            legEnds.push_back(Time::time());
            doRotate(transform, {0, 0, 0}, 0.3f).onComplete([&] {
                legEnds.push_back(Time::time());
                swing();
            });
        });
    };
    swing();
    // Twelve frames of 0.1 s make 1.2 s, room for exactly four legs of 0.3 s, ending at 0.3, 0.6,
    // 0.9 and 1.2. A leg that lost a frame on starting would leave fewer ends and shift them.
    tick(0.1f, 12);
    ASSERT_EQ(legEnds.size(), 4u);
    for (std::size_t i = 0; i < legEnds.size(); ++i) {
        EXPECT_NEAR(legEnds[i], 0.3 * static_cast<double>(i + 1), 1e-4) << "leg " << i;
    }
    EXPECT_EQ(tweens.activeCount(), 1); // old legs are dropped, one is always running
}

TEST_F(TweenFixture, DelayWaitsAndReadsTheStartValueWhenItEnds) {
    Tween move = doMoveX(transform, 10.0f, 1.0f).setDelay(0.5f).setEase(Ease::Linear);
    move.onUpdate(note("step"));
    tick(0.25f);
    transform.setPosition({4, 0, 0});
    tick(0.25f); // delay over: starts from 4
    EXPECT_EQ(transform.position().x, 4.0f);
    tick(0.5f);
    // Halfway from 4 to 10. Had the start been read when the tween was made, the value would be 5.
    EXPECT_NEAR(transform.position().x, 7.0f, 1e-4f);
    // Three ticks but two steps: the one that fell inside the delay does not call onUpdate.
    EXPECT_EQ(journal, (std::vector<std::string>{"step", "step"}));
}

TEST_F(TweenFixture, KillStopsWhereItIsAndKillCompleteJumpsToTheEnd) {
    Tween a = doMoveX(transform, 10.0f, 1.0f).setEase(Ease::Linear).onComplete(note("a"));
    tick(0.5f);
    a.kill();
    tick(1.0f);
    // A plain kill leaves the target where the last step put it and skips the completion.
    EXPECT_FLOAT_EQ(transform.position().x, 5.0f);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(a.isActive());

    Tween b = doMoveX(transform, 20.0f, 1.0f).onComplete(note("b"));
    b.kill(true);
    EXPECT_EQ(transform.position().x, 20.0f);
    EXPECT_EQ(journal, std::vector<std::string>{"b"});
    // The tween is already finished, so a second kill(true) must not report again.
    b.kill(true);
    EXPECT_EQ(journal.size(), 1u);

    // kill from inside its own callbacks
    Tween c = doMoveX(transform, 30.0f, 1.0f).onComplete(note("c"));
    // The callback ends the very tween that is being stepped. It must still jump to 30 and
    // complete once, not a second time when the step returns.
    c.onUpdate([&] { c.kill(true); });
    tick(0.1f);
    EXPECT_EQ(transform.position().x, 30.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "c"}));

    // a callback cannot run the manager while a step is in progress
    LogCapture log;
    Debug::setQuiet(true);
    // The completion asks the manager to update while it is still inside a callback. That call is
    // refused with a log line, and the tween's end value stands.
    doMoveX(transform, 40.0f, 1.0f).onComplete([this] { tweens.update(1.0f); }).kill(true);
    Debug::setQuiet(false);
    EXPECT_TRUE(log.contains("update called from inside a tween callback"));
    EXPECT_EQ(transform.position().x, 40.0f);
}

TEST_F(TweenFixture, KillTweensOfATargetLeavesOthersRunning) {
    GameObject& other = GameObject::create("other");
    doMoveX(transform, 5.0f, 1.0f).onComplete(note("mine 1"));
    doScale(transform, 2.0f, 1.0f).onComplete(note("mine 2"));
    doMoveX(other.transform(), 5.0f, 1.0f).onComplete(note("other"));
    // Counts the tweens it ended. Both the move and the scale have this transform as target, and
    // they report in the order they were started.
    EXPECT_EQ(tweens.killTweensOf(transform, true), 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"mine 1", "mine 2"}));
    EXPECT_EQ(tweens.killTweensOf(transform), 0);
    EXPECT_EQ(tweens.activeCount(), 1);
    // Without completion, so "other" does not appear in the journal afterwards.
    tweens.killAll();
    tick(2.0f);
    EXPECT_EQ(journal.size(), 2u);
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenFixture, ThrowingCallbacksAreLoggedAndTheRestGoesOn) {
    LogCapture log;
    Debug::setQuiet(true);
    doMoveX(transform, 1.0f, 0.5f).onComplete([] { throw std::runtime_error("boom in complete"); });
    // With the default OutQuad the steps give 1.75, 3, 3.75 and 4, rounded to 2, 3, 4 and 4, so
    // the setter throws once, on the first step. The tween still plays to its end.
    Tween thrower = doInt(0, 4, 1.0f, [](int v) {
        if (v == 2) {
            throw std::runtime_error("boom in setter");
        }
    });
    thrower.onComplete(note("int done"));
    doScale(transform, 3.0f, 0.5f).onUpdate([] { throw std::logic_error("boom in update"); });
    GameObject& bystander = GameObject::create("bystander");
    doMoveX(bystander.transform(), 1.0f, 0.5f).onComplete(note("after"));
    tick(0.25f, 4);
    Debug::setQuiet(false);

    EXPECT_EQ(journal, (std::vector<std::string>{"after", "int done"}));
    EXPECT_EQ(transform.localScale(), (Vector3{3, 3, 3}));
    EXPECT_TRUE(log.contains("boom in complete"));
    EXPECT_TRUE(log.contains("boom in setter"));
    EXPECT_TRUE(log.contains("boom in update"));
    EXPECT_TRUE(log.contains("mover")); // named after the target
    // One from the completion, one from the setter, and two from the update callback, which runs
    // at 0.25 and at 0.5.
    EXPECT_EQ(log.count(LogSeverity::Exception), 1 + 1 + 2);
}

// A negative and a NaN duration both become zero, so those tweens end on the first short tick. In
// the third the bad value is the delay: it starts at once but keeps its 1 s, and its null setter
// is accepted.
TEST_F(TweenFixture, BadDurationsAreLoggedAndTakenAsZero) {
    LogCapture log;
    Debug::setQuiet(true);
    doMoveX(transform, 3.0f, -1.0f).onComplete(note("negative"));
    doScale(transform, 2.0f, std::numeric_limits<float>::quiet_NaN()).onComplete(note("nan"));
    doInt(0, 1, 1.0f, nullptr).setDelay(-4.0f).onComplete(note("no setter"));
    tick(0.01f);
    Debug::setQuiet(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"negative", "nan"}));
    EXPECT_EQ(transform.position().x, 3.0f);
    EXPECT_EQ(log.count(LogSeverity::Warning), 3);
    tick(1.0f);
    EXPECT_EQ(journal.back(), "no setter");
}

TEST_F(TweenFixture, ManagerCanBeDrivenDirectlyWithoutTicking) {
    doMoveX(transform, 8.0f, 1.0f).setEase(Ease::Linear);
    tweens.update(0.25f);
    tweens.update(0.25f);
    EXPECT_FLOAT_EQ(transform.position().x, 4.0f);
    EXPECT_EQ(&TweenManager::current(), &tweens);
}

TEST(TweenManager, AbsentManagerIsAClearErrorAndStaleHandlesStayHarmless) {
    Engine engine;
    GameObject& object = GameObject::create("x");
    // Declared outside the block so that the handle outlives the manager that made its tween.
    Tween stale;
    {
        TweenManager tweens(engine);
        stale = doMoveX(object.transform(), 1.0f, 1.0f);
        // A second manager is refused while the first one lives.
        EXPECT_THROW(TweenManager another(engine), std::logic_error);
    }
    EXPECT_FALSE(TweenManager::exists());
    EXPECT_THROW(doMoveX(object.transform(), 1.0f, 1.0f), std::logic_error);
    EXPECT_FALSE(stale.isActive());
    // Calls on the dead handle must do nothing; a kill(true) that still worked would move x to 1,
    // which is checked below.
    stale.setEase(Ease::Linear).kill(true);
    engine.tick(1.0f); // the hook went with the manager
    EXPECT_EQ(object.transform().position().x, 0.0f);

    TweenManager next(engine);
    EXPECT_FALSE(stale.isActive()); // ids are never reused
}

} // namespace
} // namespace platform::tweentest
