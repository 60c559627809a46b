/*
 * Builds sequences from tweens, steps the engine by chosen times and reads the results from the
 * journal and the transforms. Members are added with join, append or insert, which set where they
 * sit on the sequence's own clock; the sequence then drives them and completes after them. The
 * order of journal entries is the main evidence, so notes are attached before the first tick.
 */
#include "tween_fixture.h"

#include <string>

namespace platform::tweentest {
namespace {

TEST_F(TweenFixture, JoinedMembersStartTogetherAndTheSequenceLastsAsLongAsTheLongest) {
    GameObject& a = GameObject::create("a");
    GameObject& b = GameObject::create("b");
    Sequence seq = createSequence();
    seq.join(doMoveX(a.transform(), 10.0f, 0.5f).setEase(Ease::Linear).onComplete(note("a")))
        .join(doMoveX(b.transform(), 10.0f, 1.0f).setEase(Ease::Linear).onComplete(note("b")))
        .insert(0, doScale(transform, 2.0f, 0.75f).onComplete(note("scale")))
        .onComplete(note("sequence"));
    // The longest member decides, 1.0, not the sum of 0.5, 1.0 and 0.75.
    EXPECT_FLOAT_EQ(seq.duration(), 1.0f);

    tick(0.25f);
    EXPECT_FLOAT_EQ(a.transform().position().x, 5.0f);
    EXPECT_FLOAT_EQ(b.transform().position().x, 2.5f);
    tick(0.25f);
    EXPECT_EQ(journal, std::vector<std::string>{"a"});
    tick(0.25f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "scale"}));
    tick(0.25f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "scale", "b", "sequence"}));
    EXPECT_FALSE(seq.isActive());
    // Neither the sequence nor its members stay behind in the manager once it has finished.
    EXPECT_EQ(tweens.activeCount(), 0);
}

TEST_F(TweenFixture, ALongFrameCompletesEveryMemberBeforeTheSequence) {
    GameObject& a = GameObject::create("a");
    Sequence seq = createSequence().onComplete(note("sequence"));
    seq.onUpdate(note("sequence step"));
    seq.join(doMove(a.transform(), {0.7f, -3.3f, 0}, 1.0f).onComplete(note("move")));
    seq.join(doScale(transform, 1.15f, 0.3f).setEase(Ease::OutElastic).onComplete(note("scale")));
    seq.join(doInt(0, 7, 0.6f, [this](int v) { journal.push_back(std::to_string(v)); }));
    // One frame passes the end of all three members. They finish in the order they were joined,
    // not by length: the 1 s move comes before the 0.3 s scale. The int setter gets just the final
    // 7, and the sequence's own update and completion come last.
    tick(10.0f);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"move", "scale", "7", "sequence step", "sequence"}));
    EXPECT_EQ(a.transform().position(), (Vector3{0.7f, -3.3f, 0}));
    EXPECT_EQ(transform.localScale(), (Vector3{1.15f, 1.15f, 1.15f}));
}

// On the clock the first move takes 0 to 0.5 and the second 0.5 to 1.0. The joined int starts with
// the second, waits 0.25 and so runs from 0.75 to 1.0. The scale of zero length at 2.0 stretches
// the whole to 2 s.
TEST_F(TweenFixture, InsertAndAppendPlaceMembersOnTheSequenceClock) {
    Sequence seq = createSequence();
    seq.append(doMoveX(transform, 1.0f, 0.5f).setEase(Ease::Linear).onComplete(note("first")))
        .append(doMoveX(transform, 3.0f, 0.5f).setEase(Ease::Linear).onComplete(note("second")))
        .join(doInt(0, 1, 0.25f, nullptr).setDelay(0.25f).onComplete(note("joined late")))
        .insert(2.0f, doScale(transform, 2.0f, 0.0f).onComplete(note("at two")))
        .onComplete(note("sequence"));
    EXPECT_FLOAT_EQ(seq.duration(), 2.0f);
    tick(0.5f);
    EXPECT_FLOAT_EQ(transform.position().x, 1.0f);
    tick(0.25f); // the second leg starts from where the first ended
    EXPECT_FLOAT_EQ(transform.position().x, 2.0f);
    tick(0.25f);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "joined late"}));
    // The clock reaches 2.0, where the zero-length scale and the sequence both end; the member
    // must still report first.
    tick(1.0f);
    EXPECT_EQ(journal.back(), "sequence");
    EXPECT_EQ(journal[journal.size() - 2], "at two");
}

TEST_F(TweenFixture, SequenceEaseWarpsItsClockAndDelayShiftsIt) {
    Sequence seq = createSequence().setEase(Ease::OutQuad).setDelay(0.5f);
    seq.join(doMoveX(transform, 100.0f, 1.0f).setEase(Ease::Linear));
    tick(0.5f);
    EXPECT_EQ(transform.position().x, 0.0f);
    // The first tick was used up by the delay. Half of the 1 s clock has now passed, OutQuad turns
    // 0.5 into 0.75, and the linear member reads that as 75 of 100.
    tick(0.5f);
    EXPECT_NEAR(transform.position().x, 75.0f, 1e-3f);
}

TEST_F(TweenFixture, MemberWithADestroyedTargetDropsOutAndTheRestPlayOn) {
    GameObject& doomed = GameObject::create("doomed");
    Sequence seq = createSequence().onComplete(note("sequence"));
    seq.join(doMoveX(doomed.transform(), 5.0f, 1.0f).onComplete(note("doomed")));
    seq.join(doMoveX(transform, 5.0f, 1.0f).onComplete(note("survivor")));
    tick(0.25f);
    destroyImmediate(&doomed);
    // Brings the total to 1.25 s, past the end. The destroyed object's move must not report, nor
    // keep the sequence from completing.
    tick(0.25f, 4);
    EXPECT_EQ(journal, (std::vector<std::string>{"survivor", "sequence"}));
}

TEST_F(TweenFixture, KillingTheSequenceKillsItsMembers) {
    Tween member = doMoveX(transform, 5.0f, 1.0f).onComplete(note("member"));
    Sequence seq = createSequence().join(member).onComplete(note("sequence"));
    tick(0.25f);
    seq.kill();
    tick(1.0f);
    EXPECT_FALSE(member.isActive());
    EXPECT_TRUE(journal.empty());

    Tween other = doMoveX(transform, 9.0f, 1.0f).onComplete(note("member"));
    // Killed with true before any tick: the member jumps to its end and reports, then the sequence
    // does. The first half left the journal empty, so these are the only entries.
    createSequence().join(other).onComplete(note("sequence")).kill(true);
    EXPECT_EQ(transform.position().x, 9.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"member", "sequence"}));
}

// Six joins are refused, each with a warning: the running tween, the second and third join of the
// same scale, the sequence into itself, an addition to a sequence already inside another, and an
// addition to one that has started.
TEST_F(TweenFixture, OnlyUnstartedTweensCanJoinAndNeverTwice) {
    LogCapture log;
    Debug::setQuiet(true);
    Tween running = doMoveX(transform, 5.0f, 1.0f).onComplete(note("running"));
    tick(0.25f);
    Tween fresh = doScale(transform, 2.0f, 0.5f);
    Sequence first = createSequence();
    first.join(running).join(fresh).join(fresh);
    createSequence().join(fresh);
    first.join(first);
    Sequence outer = createSequence().join(first);
    first.join(doInt(0, 1, 9.0f, nullptr));
    tick(0.25f);
    outer.join(doInt(0, 1, 9.0f, nullptr));
    Debug::setQuiet(false);

    EXPECT_EQ(log.count(LogSeverity::Warning), 6);
    EXPECT_TRUE(log.contains("already started playing"));
    EXPECT_TRUE(log.contains("already belongs to a sequence"));
    EXPECT_TRUE(log.contains("cannot contain itself"));
    EXPECT_TRUE(log.contains("sequence has already started"));
    EXPECT_TRUE(log.contains("before putting it into another"));
    // The refused 9 s ints must not have lengthened either sequence; both still last as long as
    // the 0.5 s scale.
    EXPECT_FLOAT_EQ(first.duration(), 0.5f);
    EXPECT_FLOAT_EQ(outer.duration(), 0.5f);
    tick(1.0f);
    EXPECT_EQ(journal, std::vector<std::string>{"running"}); // it went on by itself
}

} // namespace
} // namespace platform::tweentest
