// The interstitial's state machine on its own: what each event leads to.
#include "ads/interstitial_flow.h"

#include <gtest/gtest.h>

using inkpass::InterstitialFlow;
using Do = InterstitialFlow::Step::Do;
using State = InterstitialFlow::State;

namespace {

struct Expect {
    Do what;
    State state;
    float seconds = 0.0F;
};

// The step is an argument, so the flow's method has already run when state() is read through the
// reference: each row checks the state after the event. The seconds are compared for RetryLater
// alone, so a row that leaves them out does not claim a wait of 0.
void expect(const InterstitialFlow& flow, InterstitialFlow::Step step, Expect e) {
    EXPECT_EQ(step.what, e.what);
    EXPECT_EQ(flow.state(), e.state);
    if (e.what == Do::RetryLater) {
        EXPECT_FLOAT_EQ(step.seconds, e.seconds);
    }
}

} // namespace

TEST(InterstitialFlow, FailedLoadsWaitLongerEachTimeAndALoadStartsTheWaitsOver) {
    InterstitialFlow flow;
    expect(flow, flow.preload(), {Do::Load, State::Loading});
    expect(flow, flow.request(false, false), {Do::Nothing, State::Loading});
    expect(flow, flow.loadFailed(), {Do::RetryLater, State::WaitingToRetry, 1.0F});
    expect(flow, flow.request(false, false), {Do::Nothing, State::WaitingToRetry});
    expect(flow, flow.retryDue(false, false), {Do::Load, State::Loading});
    expect(flow, flow.loadFailed(), {Do::RetryLater, State::WaitingToRetry, 2.0F});
    expect(flow, flow.retryDue(false, false), {Do::Load, State::Loading});
    // The request made during the first load started no second load but was remembered through two
    // failures, which is why this load leads straight to a show.
    expect(flow, flow.loaded(false), {Do::Show, State::Showing}); // the waiting pass
    expect(flow, flow.shown(), {Do::Nothing, State::Showing});
    expect(flow, flow.closed(), {Do::Load, State::Loading});
    EXPECT_FALSE(flow.wanted());
    // The wait is back to 1.0 after the 2.0 above, because a load and a completed show came
    // between.
    expect(flow, flow.loadFailed(), {Do::RetryLater, State::WaitingToRetry, 1.0F});
    expect(flow, flow.retryDue(true, false), {Do::Nothing, State::Ready}); // nobody waits
    expect(flow, flow.loadFailed(), {Do::Nothing, State::Ready});          // a stale answer
}

TEST(InterstitialFlow, AShowRefusedBehindAnotherAdWaitsForItAndOtherFailuresRetryLater) {
    InterstitialFlow flow;
    flow.preload();
    flow.loaded(false);
    expect(flow, flow.request(true, true), {Do::Nothing, State::Ready}); // a video is up
    EXPECT_TRUE(flow.waiting());
    expect(flow, flow.otherAdClosed(true), {Do::Show, State::Showing});
    // A refusal behind another ad keeps the loaded ad and sets no timer; the next otherAdClosed is
    // what tries again.
    expect(flow, flow.showFailed(true, true), {Do::Nothing, State::Ready}); // refused
    expect(flow, flow.otherAdClosed(true), {Do::Show, State::Showing});
    expect(flow, flow.showFailed(false, false), {Do::RetryLater, State::WaitingToRetry, 1.0F});
    expect(flow, flow.retryDue(false, false), {Do::Load, State::Loading});
    expect(flow, flow.loaded(false), {Do::Show, State::Showing});
    // A show that never reported shown() counts as a failure. The wait grows from 1.0 to 2.0
    // although a load succeeded in between.
    expect(flow, flow.showOverdue(), {Do::RetryLater, State::WaitingToRetry, 2.0F});
    // The same call ended in Ready in the test above; here a pass still waits, so it shows.
    expect(flow, flow.retryDue(true, false), {Do::Show, State::Showing});
    expect(flow, flow.shown(), {Do::Nothing, State::Showing});
    expect(flow, flow.showOverdue(), {Do::Nothing, State::Showing}); // it answered
    expect(flow, flow.closed(), {Do::Load, State::Loading});
    expect(flow, flow.otherAdClosed(true), {Do::Nothing, State::Loading}); // nobody waits
}
