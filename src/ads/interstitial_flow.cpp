#include "ads/interstitial_flow.h"

namespace inkpass {

using Do = InterstitialFlow::Step::Do;

InterstitialFlow::Step InterstitialFlow::show() {
    m_state = State::Showing;
    m_onScreen = false;
    return {Do::Show};
}

InterstitialFlow::Step InterstitialFlow::load() {
    m_state = State::Loading;
    return {Do::Load};
}

InterstitialFlow::Step InterstitialFlow::readyNow(bool busy) {
    m_state = State::Ready;
    return m_wanted && !busy ? show() : Step{};
}

InterstitialFlow::Step InterstitialFlow::retryAfter(RetryBackoff& backoff) {
    m_state = State::WaitingToRetry;
    return {Do::RetryLater, backoff.nextDelay()};
}

InterstitialFlow::Step InterstitialFlow::preload() {
    return m_state == State::Idle || m_state == State::WaitingToRetry ? load() : Step{};
}

InterstitialFlow::Step InterstitialFlow::request(bool ready, bool busy) {
    m_wanted = true;
    if (m_state == State::Showing) {
        return {}; // the one on its way answers
    }
    if (ready) {
        return readyNow(busy);
    }
    if (m_state == State::Loading || m_state == State::WaitingToRetry) {
        return {}; // the load under way, or the retry, serves it
    }
    return load();
}

InterstitialFlow::Step InterstitialFlow::loaded(bool busy) {
    m_loadRetry.reset();
    if (m_state == State::Showing) {
        return {}; // a load asked for earlier; the show under way decides
    }
    return readyNow(busy);
}

InterstitialFlow::Step InterstitialFlow::loadFailed() {
    if (m_state == State::Ready || m_state == State::Showing) {
        return {}; // an answer to a load that no longer matters
    }
    return retryAfter(m_loadRetry);
}

InterstitialFlow::Step InterstitialFlow::shown() {
    m_showRetry.reset();
    m_state = State::Showing; // also a show given up on that the SDK answers late
    m_onScreen = true;
    return {};
}

InterstitialFlow::Step InterstitialFlow::showFailed(bool stillReady, bool busy) {
    if (m_state != State::Showing || m_onScreen) {
        return {};
    }
    if (stillReady && busy) {
        m_state = State::Ready; // refused while another ad is up: shown once it closes
        return {};
    }
    return retryAfter(m_showRetry);
}

InterstitialFlow::Step InterstitialFlow::showOverdue() {
    if (m_state != State::Showing || m_onScreen) {
        return {};
    }
    return retryAfter(m_showRetry);
}

InterstitialFlow::Step InterstitialFlow::closed() {
    m_wanted = false;
    m_onScreen = false;
    return load();
}

InterstitialFlow::Step InterstitialFlow::retryDue(bool ready, bool busy) {
    if (m_state != State::WaitingToRetry) {
        return {};
    }
    return ready ? readyNow(busy) : load();
}

InterstitialFlow::Step InterstitialFlow::otherAdClosed(bool ready) {
    if (m_state != State::Ready || !m_wanted) {
        return {};
    }
    return ready ? show() : load();
}

} // namespace inkpass
