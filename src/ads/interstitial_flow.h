#pragma once

#include "ads/retry_backoff.h"

namespace inkpass {

/// Where the interstitial stands and what comes next: loading, ready, showing, or waiting to
/// retry after a failed load or show (each with a backoff of its own). It decides; ADManager
/// does the SDK calls and keeps the timers. `wanted` is a pass waiting for its interstitial: a
/// show refused because another full-screen ad is up waits, ready, until that ad has closed and
/// then shows once, instead of asking again and again.
class InterstitialFlow {
public:
    static constexpr float kShowAnswerSeconds = 8.0F;

    enum class State { Idle, Loading, Ready, Showing, WaitingToRetry };
    /// What ADManager does after an event.
    struct Step {
        enum class Do { Nothing, Load, Show, RetryLater };
        Do what = Do::Nothing;
        float seconds = 0.0F; // RetryLater: the wait
    };

    /// The first load, at the SDK's start (nothing if one is under way, loaded or showing).
    Step preload();
    /// A pass asks for one; `ready` is the SDK's answer, `busy` another full-screen ad up.
    Step request(bool ready, bool busy);
    Step loaded(bool busy);
    Step loadFailed();
    Step shown();
    /// `stillReady`: the SDK kept the ad (the show was refused, not used up).
    Step showFailed(bool stillReady, bool busy);
    /// A show the SDK has not answered in kShowAnswerSeconds.
    Step showOverdue();
    /// The interstitial closed: its pass is answered, the next one loads.
    Step closed();
    /// The wait of a RetryLater is over.
    Step retryDue(bool ready, bool busy);
    /// The other full-screen ad has closed.
    Step otherAdClosed(bool ready);

    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] bool wanted() const { return m_wanted; }
    /// A pass waits and no show of it is under way.
    [[nodiscard]] bool waiting() const { return m_wanted && m_state != State::Showing; }

private:
    Step show();
    Step load();
    /// With the ad loaded: shows it if a pass waits and nothing covers the screen.
    Step readyNow(bool busy);
    Step retryAfter(RetryBackoff& backoff);

    State m_state = State::Idle;
    bool m_wanted = false;
    bool m_onScreen = false;  // Showing: the SDK said shown
    RetryBackoff m_loadRetry; // reset by a loaded ad
    RetryBackoff m_showRetry; // reset by a shown ad
};

} // namespace inkpass
