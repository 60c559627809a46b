/*
 * Covers the tween kinds one by one: move, scale, rotate, fade and int. A table of kinds runs
 * through one shared test that demands an exact landing on the end value under several eases; the
 * tests after it look at start values, axes, parents, arcs, rounding and targets destroyed midway.
 * Targets are the fixture's transform and a fake image, and completions go to the shared journal,
 * which is cleared where a test loops.
 */
#include "tween_fixture.h"

#include "platform/math/near.h"

#include <functional>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>

namespace platform::tweentest {
namespace {

using test::near;
using test::sameRotation;

// Ends that a lerp at t = 1 would miss by an ulp (a + (b - a) * 1 != b in float).
const Vector3 kAwkwardEnd{0.7f, -3.3f, 1e-3f};
// The large y makes the rounding visible. Floats near ten million are 1 apart, so -3.3 - 1e7
// becomes -10000003, and adding 1e7 back gives -3 instead of -3.3.
const Vector3 kAwkwardStart{0.1f, 1e7f, 0.3f};

// One kind of tween: how to start it with a given duration, and how to check its end. The name
// also serves as the test name.
struct KindCase {
    std::string name;
    std::function<Tween(Transform&, FakeImage&, float duration)> start;
    // Checks the target sits exactly on the end value.
    std::function<void(const Transform&, const FakeImage&)> expectAtEnd;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of KindCase. Without
// it a failure would print the struct as raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class EachKind : public TweenFixture, public testing::WithParamInterface<KindCase> {};

TEST_P(EachKind, LongFramePastTheEndLandsExactlyAndCompletesOnce) {
    auto& image = object.addComponent<FakeImage>();
    // Two of these eases overshoot, so the value may be beyond the end before the last step and
    // has to come back to it exactly.
    for (Ease ease : {Ease::OutQuad, Ease::OutElastic, Ease::OutBack, Ease::Linear}) {
        journal.clear();
        image.setAlpha(0.3f);
        // The previous ease left the target on its end value, so position, scale, rotation and
        // alpha are moved away again; otherwise the landing would prove nothing.
        transform.setPosition(kAwkwardStart);
        transform.setLocalScale(kAwkwardStart);
        transform.setLocalRotation(Quaternion::euler(5, 80, 3));
        Tween tween = GetParam().start(transform, image, 0.7f).setEase(ease);
        tween.onComplete(note("done"));
        tick(0.25f);
        EXPECT_TRUE(tween.isActive());
        tick(5.0f);
        GetParam().expectAtEnd(transform, image);
        EXPECT_EQ(journal, std::vector<std::string>{"done"}) << easeName(ease);
        EXPECT_FALSE(tween.isActive());
        // One more frame after the end, to show that the completion does not run again.
        tick(1.0f);
        EXPECT_EQ(journal.size(), 1u);
    }
}

// The checks compare exactly, except for the world rotation, which is compared as a rotation
// through sameRotation.
const KindCase kKinds[] = {
    KindCase{"move", [](Transform& t, FakeImage&, float d) { return doMove(t, kAwkwardEnd, d); },
             [](const Transform& t, const FakeImage&) { EXPECT_EQ(t.position(), kAwkwardEnd); }},
    KindCase{"moveX", [](Transform& t, FakeImage&, float d) { return doMoveX(t, 0.7f, d); },
             [](const Transform& t, const FakeImage&) {
                 EXPECT_EQ(t.position().x, 0.7f);
                 // The y axis must still hold the awkward start, since this tween owns x alone.
                 EXPECT_EQ(t.position().y, kAwkwardStart.y);
             }},
    KindCase{"scale", [](Transform& t, FakeImage&, float d) { return doScale(t, kAwkwardEnd, d); },
             [](const Transform& t, const FakeImage&) { EXPECT_EQ(t.localScale(), kAwkwardEnd); }},
    KindCase{"uniformScale", [](Transform& t, FakeImage&, float d) { return doScale(t, 1.15f, d); },
             [](const Transform& t, const FakeImage&) {
                 EXPECT_EQ(t.localScale(), (Vector3{1.15f, 1.15f, 1.15f}));
             }},
    KindCase{"localRotate",
             [](Transform& t, FakeImage&, float d) {
                 return doLocalRotate(t, {0, 0, -50}, d);
             },
             [](const Transform& t, const FakeImage&) {
                 EXPECT_EQ(t.localRotation(), Quaternion::euler(0, 0, -50));
             }},
    KindCase{"rotate",
             [](Transform& t, FakeImage&, float d) {
                 return doRotate(t, {10, 20, 30}, d);
             },
             [](const Transform& t, const FakeImage&) {
                 EXPECT_TRUE(sameRotation(t.rotation(), Quaternion::euler(10, 20, 30)));
             }},
    KindCase{"fade", [](Transform&, FakeImage& i, float d) { return doFade(i, 0.7f, d); },
             [](const Transform&, const FakeImage& i) { EXPECT_EQ(i.alpha(), 0.7f); }}};

std::string kindName(const testing::TestParamInfo<KindCase>& param) {
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, EachKind, testing::ValuesIn(kKinds), kindName);

// The object stands at 100 when the tween is made and at 0 when it first steps. A start read too
// early would give 175 at the half, not 150.
TEST_F(TweenFixture, DefaultEaseIsOutQuadFromTheStartValueReadWhenPlayBegins) {
    transform.setPosition({100, 0, 0});
    Tween move = doMove(transform, {200, 0, 0}, 1.0f);
    transform.setPosition({0, 0, 0}); // before the first step: this is the start
    tick(0.5f);
    EXPECT_NEAR(transform.position().x, 150.0f, 1e-3f); // 200 * (-0.5 * (0.5 - 2))
    EXPECT_FLOAT_EQ(move.duration(), 1.0f);
    tick(0.25f);
    EXPECT_NEAR(transform.position().x, 187.5f, 1e-3f);
}

TEST_F(TweenFixture, MoveXLeavesTheOtherAxesToWhateverElseMovesThem) {
    transform.setPosition({0, 5, 0});
    doMoveX(transform, 10.0f, 1.0f).setEase(Ease::Linear);
    tick(0.5f);
    // Something else moves y and z halfway, keeping x at 5. The next step must write x alone,
    // reaching 7.5 and leaving 42 and 7 in place.
    transform.setPosition({transform.position().x, 42, 7});
    tick(0.25f);
    EXPECT_TRUE(near(transform.position(), {7.5f, 42, 7}, 1e-4f));
}

// The parent is shifted and turned by 90 degrees, so world and local values differ. The move aims
// at the world origin, while the rotation aims at 30 degrees local, which is 120 in the world.
TEST_F(TweenFixture, WorldTweensWorkUnderAMovedParentAndLocalRotationStaysLocal) {
    GameObject& parent = GameObject::create("parent");
    parent.transform().setPosition({100, 100, 0});
    parent.transform().setLocalRotation(Quaternion::euler(0, 0, 90));
    transform.setParent(&parent.transform(), false);
    doMove(transform, {0, 0, 0}, 0.5f);
    doLocalRotate(transform, {0, 0, 30}, 0.5f);
    tick(1.0f);
    EXPECT_TRUE(near(transform.position(), {0, 0, 0}, 1e-3f));
    EXPECT_TRUE(sameRotation(transform.localRotation(), Quaternion::euler(0, 0, 30)));
    EXPECT_TRUE(sameRotation(transform.rotation(), Quaternion::euler(0, 0, 120)));
}

TEST_F(TweenFixture, RotationTakesTheShorterArcAndOvershootsAlongIt) {
    transform.setLocalRotation(Quaternion::euler(0, 0, 310));
    doLocalRotate(transform, {0, 0, 0}, 1.0f).setEase(Ease::Linear);
    tick(0.5f);
    // From 310 up to 360 is 50 degrees, so the middle is 335. The long way round would pass
    // through 155.
    EXPECT_TRUE(sameRotation(transform.localRotation(), Quaternion::euler(0, 0, 335), 1e-2f));

    transform.setLocalRotation(Quaternion::identity());
    doLocalRotate(transform, {0, 0, -50}, 1.0f).setEase(Ease::OutBack);
    tick(0.5f); // OutBack(0.5) = 1.0877: past the end on the same arc
    // The overshoot continues in the same direction: -50 times 1.0877 is about -54.38.
    EXPECT_TRUE(sameRotation(transform.localRotation(), Quaternion::euler(0, 0, -54.38f), 2e-2f));
}

TEST_F(TweenFixture, IntTweenRoundsToNearestEvenAndEndsOnTheTarget) {
    struct Case {
        int from;
        int to;
        std::vector<int> expected; // linear, 1 s, steps of 0.25 s
    };
    const Case cases[] = {{0, 2, {0, 1, 2, 2}},    // 0.5 -> 0 and 1.5 -> 2: ties to even
                          {10, 0, {8, 5, 2, 0}},   // 7.5 -> 8, 2.5 -> 2
                          {0, -1, {0, 0, -1, -1}}, // -0.25, -0.5 -> 0, -0.75
                          {3, 3, {3, 3, 3, 3}},
                          {0, 1000000, {250000, 500000, 750000, 1000000}}};
    // Six ticks run for a tween of four steps, so the expected lists also show that the setter is
    // not called at the start value nor after the end. The 3 to 3 case shows it is called even
    // when the value stays the same.
    for (const Case& c : cases) {
        std::vector<int> seen;
        doInt(c.from, c.to, 1.0f, [&seen](int v) { seen.push_back(v); }).setEase(Ease::Linear);
        tick(0.25f, 6);
        EXPECT_EQ(seen, c.expected) << c.from << " -> " << c.to;
    }
}

TEST_F(TweenFixture, IntTweenOvershootStopsAtTheIntRange) {
    int last = 0;
    doInt(0, 2000000000, 1.0f, [&last](int v) { last = v; }).setEase(Ease::OutElastic);
    tick(0.09f); // OutElastic peaks near 1.87 here
    // About 1.87 times two billion is 3.7 billion, beyond the int maximum of 2147483647, so the
    // value is held there instead of wrapping.
    EXPECT_EQ(last, std::numeric_limits<int>::max());
    tick(1.0f);
    EXPECT_EQ(last, 2000000000);
}

TEST_F(TweenFixture, IntTweenThatOneFrameFinishesHandsOnlyTheEnd) {
    std::vector<int> seen;
    doInt(0, 99, 0.5f, [&seen](int v) { seen.push_back(v); }).onComplete(note("done"));
    tick(3.0f);
    // A single call: neither the start value nor anything between reaches the setter.
    EXPECT_EQ(seen, std::vector<int>{99});
    EXPECT_EQ(journal, std::vector<std::string>{"done"});
}

// Each round builds a parent, a child with an image and tweens on both, plus a scale on the
// fixture's own transform that must go on regardless. In the last case just the image is
// destroyed, so the move on its object still completes while the fade does not.
TEST_F(TweenFixture, TargetDestroyedMidTweenEndsSilently) {
    struct Case {
        std::string how;
        std::function<void(GameObject&)> destroyIt;
        std::vector<std::string> expected; // callbacks after the destruction
    };
    const Case cases[] = {
        {"destroy", [](GameObject& g) { destroy(&g); }, {"other done"}},
        {"destroyImmediate", [](GameObject& g) { destroyImmediate(&g); }, {"other done"}},
        {"parent destroyed",
         [](GameObject& g) { destroy(&g.transform().parent()->gameObject()); },
         {"other done"}},
        {"only the faded component destroyed",
         [](GameObject& g) { destroy(g.getComponent<FakeImage>()); },
         {"move done", "other done"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        GameObject& parent = GameObject::create("parent");
        // Held through a Ref because one of the cases destroys the parent before the cleanup at
        // the end of the round.
        const Ref<GameObject> parentRef(&parent);
        GameObject& doomed = GameObject::create("doomed");
        doomed.transform().setParent(&parent.transform());
        auto& image = doomed.addComponent<FakeImage>();
        doMove(doomed.transform(), {10, 0, 0}, 1.0f).onComplete(note("move done"));
        Tween fade = doFade(image, 0.0f, 1.0f).onComplete(note("fade done"));
        fade.onUpdate(note("fade step"));
        doScale(transform, 2.0f, 1.0f).onComplete(note("other done"));
        tick(0.25f);

        c.destroyIt(doomed);
        tick(0.25f); // a deferred destroy still lets this frame's step run
        // Steps up to here may or may not include the fade, depending on how it was destroyed, so
        // the journal is compared from this point on.
        journal.clear();
        tick(5.0f);
        EXPECT_FALSE(fade.isActive());
        EXPECT_EQ(journal, c.expected);
        fade.setEase(Ease::Linear).onComplete(note("late")).kill(true); // stale handle: no-op
        EXPECT_EQ(journal, c.expected);
        journal.clear();
        destroy(parentRef.get());
        // Gives the deferred destroy a frame to take effect before the next round creates its
        // objects.
        tick(0.1f);
    }
}

TEST_F(TweenFixture, FadeNeedsAComponentTarget) {
    // Has an opacity but is not a Component, so the call compiles and is refused at run time.
    struct Loose final : IAlphaTarget {
        [[nodiscard]] float alpha() const override { return 1.0f; }
        void setAlpha(float) override {}
    } loose;
    EXPECT_THROW(doFade(loose, 0.0f, 1.0f), std::invalid_argument);
    // The throw must come before anything is registered with the manager.
    EXPECT_EQ(tweens.activeCount(), 0);
}

} // namespace
} // namespace platform::tweentest
