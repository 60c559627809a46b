/*
 * Simulates an ad network inside the process: loads and shows are answered after configured
 * delays, with the outcome taken from the settings and a seeded random draw. A call records a
 * trace line, changes its placement's state under `m_mutex` and posts a task to the executor; the
 * task checks the state again and reports through `deliver`, which calls the listener with the
 * lock released. A placement goes from loading to ready to showing, and `m_fullScreen` holds the
 * one interstitial or video on screen. Generations and show ids let a late task notice that its
 * load or show is over. The start has to succeed before a load finishes, or that load fails.
 */
#include "platform/sdk/local_ad_network.h"

#include "platform/core/debug_log.h"
#include "platform/sdk/main_thread_dispatcher.h"

#include <algorithm>
#include <exception>
#include <type_traits>
#include <utility>

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

/// What differs between the formats: their trace name, their failure setting, their listener.
struct FormatRow {
    AdFormat format;
    const char* name;
    // A pointer to member, so the table can be constexpr and `failureOf` applies it to the
    // settings of the instance at hand.
    AdFailure LocalAdNetworkSettings::*failure;
};

// A new format needs a row here as well as a case in `withListenerType`; without the row, `rowOf`
// would give it the banner's name and failure setting.
constexpr FormatRow kFormats[] = {
    {AdFormat::Banner, "banner", &LocalAdNetworkSettings::banner},
    {AdFormat::Interstitial, "interstitial", &LocalAdNetworkSettings::interstitial},
    {AdFormat::RewardedVideo, "rewarded_video", &LocalAdNetworkSettings::rewardedVideo},
};

const FormatRow& rowOf(AdFormat format) {
    for (const FormatRow& row : kFormats) {
        if (row.format == format) {
            return row;
        }
    }
    return kFormats[0]; // every enumerator has its row
}

const char* formatName(AdFormat format) {
    return rowOf(format).name;
}

/// Calls `visit` with the listener interface of `format`, as a std::type_identity.
template <class Visit> void withListenerType(AdFormat format, Visit visit) {
    // `visit` is instantiated once per case, so a generic lambda passed here must compile against
    // all three interfaces. That limits it to calls they share, such as `onLoaded`, `onLoadFailed`
    // and `onClicked`.
    switch (format) {
    case AdFormat::Banner:
        visit(std::type_identity<BannerAdListener>{});
        break;
    case AdFormat::Interstitial:
        visit(std::type_identity<InterstitialAdListener>{});
        break;
    case AdFormat::RewardedVideo:
        visit(std::type_identity<RewardedVideoAdListener>{});
        break;
    }
}

// `args` defaults to an empty array, so the lines built here carry that key even when an operation
// has nothing to add.
Trace::Fields fieldsOf(const char* op, AdFormat format, const std::string& placementId,
                       Json args = Json::array()) {
    Trace::Fields fields;
    fields["op"] = op;
    fields["format"] = formatName(format);
    fields["placement"] = placementId;
    fields["args"] = std::move(args);
    return fields;
}

// The length must match exactly and upper case is refused: with length 4, "0a1f" passes while
// "0A1F" and "0a1" do not.
bool isLowerHex(const std::string& text, std::size_t length) {
    return text.size() == length && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

const AdError kNotStarted{"1001", "the ad SDK has not started"};
const AdError kNoFill{"4001", "no fill: the local ad network has no ad for this placement"};
const AdError kLoadError{"2001", "network error while loading (local ad network setting)"};
// The answer to any failed rewarded-video show, including one with nothing loaded or with another
// ad on screen.
const AdError kPlayError{"3001", "the ad failed to play (local ad network setting)"};

} // namespace

// The random generator is seeded from the settings, so the same seed and the same order of
// finished loads give the same sequence of fill draws.
LocalAdNetwork::LocalAdNetwork(LocalAdNetworkSettings settings,
                               std::unique_ptr<SdkExecutor> executor,
                               MainThreadDispatcher& dispatcher)
    : m_settings(settings), m_dispatcher(dispatcher), m_random(settings.seed),
      m_executor(std::move(executor)) {}

LocalAdNetwork::~LocalAdNetwork() {
    // Posted tasks hold a bare `this`. The executor goes first, while the mutex, the placements
    // and the listeners they use still exist.
    m_executor.reset();
}

// Lines from the main thread are written at once, others when the dispatcher runs them. The posted
// closure owns its fields and does not capture `this`, so it does not depend on the network still
// existing. Call this without `m_mutex` held, as the methods here do.
void LocalAdNetwork::trace(Trace::Fields fields) {
    if (m_dispatcher.isMainThread()) {
        Trace::write("ad", fields);
    } else {
        m_dispatcher.post([fields = std::move(fields)] { Trace::write("ad", fields); });
    }
}

void LocalAdNetwork::log(std::string line, bool warning) {
    // The closure owns the text and the flag, so the same code serves the immediate and the posted
    // path, and it needs nothing from this object later.
    auto write = [line = std::move(line), warning] {
        if (warning) {
            Debug::logWarning(line);
        } else {
            Debug::console(line);
        }
    };
    if (m_dispatcher.isMainThread()) {
        write();
    } else {
        m_dispatcher.post(std::move(write));
    }
}

// Maps a listener type to its member at compile time, which lets `setListener` and `deliver` be
// written once for the four types; any other type fails the assertion below. The reference is to
// shared state, so the caller must hold `m_mutex`.
template <class Listener> std::shared_ptr<Listener>& LocalAdNetwork::slotOf() {
    if constexpr (std::is_same_v<Listener, AdStartListener>) {
        return m_startListener;
    } else if constexpr (std::is_same_v<Listener, BannerAdListener>) {
        return m_bannerListener;
    } else if constexpr (std::is_same_v<Listener, InterstitialAdListener>) {
        return m_interstitialListener;
    } else {
        static_assert(std::is_same_v<Listener, RewardedVideoAdListener>);
        return m_videoListener;
    }
}

// The one way out to a listener. The slot is read at delivery time, so a listener replaced after
// the request was made does not get the answer; its successor does. The shared copy keeps the
// listener alive during the call even if another thread replaces it.
template <class Listener, class Call>
void LocalAdNetwork::deliver(Trace::Fields fields, Call call) {
    bool debug = false;
    std::shared_ptr<Listener> listener;
    {
        // Copied under the lock; logged, traced and called outside it.
        const std::lock_guard lock(m_mutex);
        debug = m_debug;
        listener = slotOf<Listener>();
    }
    // The dump has to come before `trace`, which takes the fields by move.
    if (debug) {
        log("[local ads] " + fields.dump(), false);
    }
    // Traced before the null check, so an event shows in the trace even when nobody listens.
    trace(std::move(fields));
    if (!listener) {
        return;
    }
    // An exception from a listener ends here as a logged warning, so the steps after it still run:
    // `endCountdown`, for example, still delivers the reward when `onPlayEnded` throws.
    try {
        call(*listener);
    } catch (const std::exception& error) {
        log(std::string("Ad listener threw: ") + error.what(), true);
    } catch (...) {
        log("Ad listener threw a non-standard exception", true);
    }
}

// The caller must hold `m_mutex`, also while it uses the returned reference. An unknown placement
// is created with default state, so even a readiness query adds an entry.
LocalAdNetwork::Placement& LocalAdNetwork::placementLocked(AdFormat format,
                                                           const std::string& placementId) {
    return m_placements[Key{format, placementId}];
}

AdFailure LocalAdNetwork::failureOf(AdFormat format) const {
    return m_settings.*rowOf(format).failure;
}

void LocalAdNetwork::setDebugLogging(bool on) {
    trace(Trace::Fields{{"op", "set_debug_logging"}, {"args", Json::array({on})}});
    const std::lock_guard lock(m_mutex);
    m_debug = on;
}

void LocalAdNetwork::start(const std::string& appId, const std::string& appKey,
                           std::shared_ptr<AdStartListener> listener) {
    // The credentials stay out of the trace; only whether they look right is kept.
    trace(Trace::Fields{{"op", "start"}, {"args", Json::array()}});
    std::string failure;
    // The verdict is reached now but told only after the start latency; an empty text means
    // success. The `failStart` setting wins over the check of the credentials, so it fails the
    // start even with well-formed ones.
    if (m_settings.failStart) {
        failure = "start failed: the local ad network is set to fail its start";
    } else if (!isLowerHex(appId, 14) || !isLowerHex(appKey, 32)) {
        failure = "start failed: the app id or app key in the SDK settings is missing or "
                  "malformed";
    }
    // There is one start slot: a second `start` before the first has answered sends both answers
    // to the newer listener.
    setListener(std::move(listener));
    m_executor->post(m_settings.startLatencySeconds, [this, failure] {
        if (failure.empty()) {
            {
                // Set before the listener hears of it, so a load issued from `onStartSucceeded`
                // finds the SDK started even with no load latency.
                const std::lock_guard lock(m_mutex);
                m_started = true;
            }
            deliver<AdStartListener>(
                Trace::Fields{{"op", "start_succeeded"}, {"args", Json::array()}},
                [](AdStartListener& l) { l.onStartSucceeded(); });
        } else {
            deliver<AdStartListener>(
                Trace::Fields{{"op", "start_failed"}, {"args", Json::array({failure})}},
                [&](AdStartListener& l) { l.onStartFailed(failure); });
        }
    });
}

// Swaps the slot under the lock and keeps the previous listener in a local declared outside that
// scope, which is what delays its release until the lock is gone.
template <class Listener> void LocalAdNetwork::setListener(std::shared_ptr<Listener> listener) {
    std::shared_ptr<Listener> old;
    {
        const std::lock_guard lock(m_mutex);
        old = std::exchange(slotOf<Listener>(), std::move(listener));
    }
    // `old` goes here, outside the lock: its destructor may be anyone's code.
}

void LocalAdNetwork::setBannerListener(std::shared_ptr<BannerAdListener> listener) {
    trace(Trace::Fields{{"op", "set_listener"}, {"format", "banner"}});
    setListener(std::move(listener));
}

void LocalAdNetwork::setInterstitialListener(std::shared_ptr<InterstitialAdListener> listener) {
    trace(Trace::Fields{{"op", "set_listener"}, {"format", "interstitial"}});
    setListener(std::move(listener));
}

void LocalAdNetwork::setRewardedVideoListener(std::shared_ptr<RewardedVideoAdListener> listener) {
    trace(Trace::Fields{{"op", "set_listener"}, {"format", "rewarded_video"}});
    setListener(std::move(listener));
}

void LocalAdNetwork::loadBanner(const std::string& placementId, const AdSettings& settings) {
    load(AdFormat::Banner, placementId, settings);
}
void LocalAdNetwork::loadInterstitial(const std::string& placementId, const AdSettings& settings) {
    load(AdFormat::Interstitial, placementId, settings);
}
void LocalAdNetwork::loadRewardedVideo(const std::string& placementId, const AdSettings& settings) {
    load(AdFormat::RewardedVideo, placementId, settings);
}

void LocalAdNetwork::load(AdFormat format, const std::string& placementId,
                          const AdSettings& settings) {
    trace(fieldsOf("load", format, placementId, Json::array({settings})));
    std::uint64_t generation = 0;
    {
        const std::lock_guard lock(m_mutex);
        auto& p = placementLocked(format, placementId);
        // The size is taken even when the call joins a load already under way, so the latest
        // request decides it. A size record without a width or height gives 0 for it; settings
        // without a record keep the size from before.
        if (format == AdFormat::Banner && settings.is_object()) {
            const auto size = settings.find(kBannerSizeKey);
            if (size != settings.end() && size->is_object()) {
                p.width = size->value("width", 0);
                p.height = size->value("height", 0);
            }
        }
        // With a latency of 1 second, loads at 0.0 and 0.4 give a single answer at 1.0.
        if (p.loading) {
            return; // the load under way answers this one too
        }
        p.loading = true;
        // The task carries the generation it was started under; `cleanRewardedVideo` and
        // `removeBanner` raise it to disown the load.
        generation = p.generation;
    }
    m_executor->post(m_settings.loadLatencySeconds, [this, format, placementId, generation] {
        finishLoad(format, placementId, generation);
    });
}

// Decides the outcome when the latency is over, not when the load was requested, so a load made
// before the start has finished can still succeed. A dropped load gets no callback at all.
void LocalAdNetwork::finishLoad(AdFormat format, const std::string& placementId,
                                std::uint64_t generation) {
    std::optional<AdError> error;
    {
        const std::lock_guard lock(m_mutex);
        auto& p = placementLocked(format, placementId);
        if (p.generation != generation) {
            return; // cleaned or removed meanwhile
        }
        p.loading = false;
        const AdFailure failure = failureOf(format);
        // Drawn before the other checks, so a load that fails for another reason uses up one
        // number too and later draws do not shift. Draws lie in [0, 1): a fill of 0.25 accepts 0.1
        // and refuses 0.25, a fill of 1 accepts all and 0 none.
        const bool filled =
            std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < m_settings.fill;
        if (!m_started) {
            // The order of the checks sets which reason is reported: not started, then the load
            // error, then no fill. `PlayError` and `NeverAnswers` are not tested here, so such
            // loads can succeed and the trouble comes with the show.
            error = kNotStarted;
        } else if (failure == AdFailure::LoadError) {
            error = kLoadError;
        } else if (failure == AdFailure::NoFill || !filled) {
            error = kNoFill;
        } else {
            p.ready = true;
            // Starts from an empty record so that no show id or scenario of an earlier ad remains;
            // `showBanner` tells a banner it has just shown by its non-empty show id.
            p.info = AdCallbackInfo{};
            p.info.networkId = kNetworkId;
            // Ad and show ids draw on one counter: if it stands at 4, a banner loads as
            // "local-banner-5" and its show is "show-6".
            p.info.adSourceId =
                "local-" + std::string(formatName(format)) + "-" + std::to_string(++m_adCounter);
            p.info.placementId = placementId;
            p.info.format = formatName(format);
        }
    }
    const char* op = error ? "load_failed" : "loaded";
    const Json args = error ? Json::array({error->code, error->message}) : Json::array();
    withListenerType(format, [&](auto type) {
        using Listener = typename decltype(type)::type;
        deliver<Listener>(fieldsOf(op, format, placementId, args), [&](Listener& l) {
            error ? l.onLoadFailed(placementId, *error) : l.onLoaded(placementId);
        });
    });
}

void LocalAdNetwork::showBanner(const std::string& placementId, BannerPosition position) {
    trace(fieldsOf("show", AdFormat::Banner, placementId,
                   Json::array({position == BannerPosition::Top ? "top" : "bottom"})));
    AdCallbackInfo info;
    bool nothingLoaded = false;
    {
        const std::lock_guard lock(m_mutex);
        auto& p = placementLocked(AdFormat::Banner, placementId);
        if (!p.ready) {
            // A repeated show of a banner already up is ignored without a warning, and its
            // position stays as it was.
            nothingLoaded = !p.showing;
        } else {
            const AdFailure failure = m_settings.banner;
            // A show uses up the loaded ad, whatever comes of it; the next one needs another load.
            p.ready = false;
            if (failure == AdFailure::PlayError || failure == AdFailure::NeverAnswers) {
                return; // taken, never on screen
            }
            p.showing = true;
            p.visible = true;
            p.position = position;
            p.info.showId = "show-" + std::to_string(++m_adCounter);
            info = p.info;
        }
    }
    if (!info.showId.empty()) {
        // The listener is called from a task, not from inside `showBanner`, so the caller gets
        // control back first. The task has its own copy of the info, which later changes to the
        // placement cannot touch.
        m_executor->post(0.0, [this, placementId, info] {
            deliver<BannerAdListener>(
                fieldsOf("impression", AdFormat::Banner, placementId, Json::array({info.toJson()})),
                [&](BannerAdListener& l) { l.onImpression(placementId, info); });
        });
    } else if (nothingLoaded) {
        log("Local ad network: show of banner " + placementId + " with no banner loaded", true);
    }
}

void LocalAdNetwork::reshowBanner(const std::string& placementId) {
    trace(fieldsOf("reshow", AdFormat::Banner, placementId));
    const std::lock_guard lock(m_mutex);
    auto& p = placementLocked(AdFormat::Banner, placementId);
    // Only a banner that has been shown and not removed comes back; for any other this leaves
    // `visible` false.
    p.visible = p.showing;
}

void LocalAdNetwork::hideBanner(const std::string& placementId) {
    trace(fieldsOf("hide", AdFormat::Banner, placementId));
    const std::lock_guard lock(m_mutex);
    // `showing` stays set, which is how `reshowBanner` knows there is something to bring back.
    placementLocked(AdFormat::Banner, placementId).visible = false;
}

void LocalAdNetwork::removeBanner(const std::string& placementId) {
    trace(fieldsOf("remove", AdFormat::Banner, placementId));
    const std::lock_guard lock(m_mutex);
    auto& p = placementLocked(AdFormat::Banner, placementId);
    // The generation must survive the reset. Going from 3 to 4 makes a load posted under 3 stop in
    // `finishLoad`; back at the default, a stale task could match again.
    const auto generation = p.generation + 1;
    p = Placement{};
    p.generation = generation;
}

// Reads under the lock and traces after it. True means an ad is loaded, not that a show will
// succeed: `showFullScreen` still refuses while another full-screen ad is up.
bool LocalAdNetwork::readyOf(AdFormat format, const std::string& placementId, const char* op) {
    bool ready = false;
    {
        const std::lock_guard lock(m_mutex);
        ready = placementLocked(format, placementId).ready;
    }
    trace(fieldsOf(op, format, placementId, Json::array({ready})));
    return ready;
}

std::string LocalAdNetwork::statusOf(AdFormat format, const std::string& placementId) {
    Json status;
    {
        const std::lock_guard lock(m_mutex);
        const auto& p = placementLocked(format, placementId);
        status["loading"] = p.loading;
        status["ready"] = p.ready;
        status["showing"] = p.showing;
        // The record of the last ad stays in the placement after it closes, so it is given only
        // while an ad is loaded or on screen.
        status["info"] = p.ready || p.showing ? p.info.toJson() : Json::object();
    }
    std::string text = status.dump();
    trace(fieldsOf("status", format, placementId, Json::array({text})));
    return text;
}

bool LocalAdNetwork::isInterstitialReady(const std::string& placementId) {
    return readyOf(AdFormat::Interstitial, placementId, "is_ready");
}
std::string LocalAdNetwork::interstitialStatus(const std::string& placementId) {
    return statusOf(AdFormat::Interstitial, placementId);
}
bool LocalAdNetwork::isRewardedVideoReady(const std::string& placementId) {
    return readyOf(AdFormat::RewardedVideo, placementId, "is_ready");
}
std::string LocalAdNetwork::rewardedVideoStatus(const std::string& placementId) {
    return statusOf(AdFormat::RewardedVideo, placementId);
}

void LocalAdNetwork::showInterstitial(const std::string& placementId, const AdSettings& settings) {
    showFullScreen(AdFormat::Interstitial, placementId, settings);
}
void LocalAdNetwork::showRewardedVideo(const std::string& placementId, const AdSettings& settings) {
    showFullScreen(AdFormat::RewardedVideo, placementId, settings);
}

// Chooses the outcome and updates the state in one locked step, so two calls cannot both take the
// screen. The answer follows from a task; only a successful show goes on to schedule its end.
void LocalAdNetwork::showFullScreen(AdFormat format, const std::string& placementId,
                                    const AdSettings& settings) {
    trace(fieldsOf("show", format, placementId, Json::array({settings})));
    enum class Outcome { Shown, Failed, Silent } outcome = Outcome::Shown;
    AdCallbackInfo info;
    {
        const std::lock_guard lock(m_mutex);
        auto& p = placementLocked(format, placementId);
        const AdFailure failure = failureOf(format);
        // A show refused because another ad is on screen leaves `ready` alone, so the loaded ad
        // can be shown later. The two failure settings below use it up instead.
        if (!p.ready || m_fullScreen) {
            outcome = Outcome::Failed;
        } else if (failure == AdFailure::PlayError) {
            p.ready = false;
            outcome = Outcome::Failed;
        } else if (failure == AdFailure::NeverAnswers) {
            p.ready = false;
            outcome = Outcome::Silent;
        } else {
            p.ready = false;
            p.showing = true;
            // The placement is reused from video to video, so the reward of the previous one has
            // to be cleared here.
            p.rewardEarned = false;
            p.shownAt = m_executor->now();
            // `value` throws on JSON that is not an object, hence the check first.
            p.info.scenarioId =
                settings.is_object() ? settings.value(kScenarioKey, std::string()) : "";
            p.info.showId = "show-" + std::to_string(++m_adCounter);
            info = p.info;
            m_fullScreen = Key{format, placementId};
        }
    }
    if (outcome == Outcome::Silent) {
        return;
    }
    m_executor->post(0.0, [this, format, placementId, info, outcome] {
        const bool failed = outcome == Outcome::Failed;
        if (format == AdFormat::Interstitial) {
            if (failed) {
                deliver<InterstitialAdListener>(
                    fieldsOf("show_failed", format, placementId),
                    [&](InterstitialAdListener& l) { l.onShowFailed(placementId); });
            } else {
                deliver<InterstitialAdListener>(
                    fieldsOf("shown", format, placementId, Json::array({info.toJson()})),
                    [&](InterstitialAdListener& l) { l.onShown(placementId, info); });
            }
        } else if (failed) {
            deliver<RewardedVideoAdListener>(
                fieldsOf("play_failed", format, placementId,
                         Json::array({kPlayError.code, kPlayError.message})),
                [&](RewardedVideoAdListener& l) { l.onPlayFailed(placementId, kPlayError); });
        } else {
            deliver<RewardedVideoAdListener>(
                fieldsOf("play_started", format, placementId, Json::array({info.toJson()})),
                [&](RewardedVideoAdListener& l) { l.onPlayStarted(placementId, info); });
        }
    });
    if (outcome != Outcome::Shown) {
        return;
    }
    if (format == AdFormat::RewardedVideo) {
        // Posted after the start callback's task, so at equal due times `BrowserTimerExecutor`,
        // which orders by sequence, still reports the start first.
        m_executor->post(
            m_settings.rewardedVideoSeconds,
            [this, placementId, showId = info.showId] { endCountdown(placementId, showId); });
    } else if (m_settings.autoClose) {
        m_executor->post(m_settings.interstitialAutoCloseSeconds,
                         [this, showId = info.showId] { closeFullScreen(showId); });
    }
}

void LocalAdNetwork::endCountdown(const std::string& placementId, const std::string& showId) {
    AdCallbackInfo info;
    {
        const std::lock_guard lock(m_mutex);
        auto& p = placementLocked(AdFormat::RewardedVideo, placementId);
        // A closed video is no longer showing, and a new show has a new id. If "show-2" is closed
        // early and "show-4" is playing when the countdown of "show-2" ends, the ids differ and no
        // reward is given for it.
        if (!p.showing || p.info.showId != showId) {
            return; // closed before the end
        }
        // Stored before the listeners are called, so a close that comes in between already reports
        // the reward.
        p.rewardEarned = true;
        info = p.info;
    }
    const Json infoJson = Json::array({info.toJson()});
    deliver<RewardedVideoAdListener>(
        fieldsOf("play_ended", AdFormat::RewardedVideo, placementId, infoJson),
        [&](RewardedVideoAdListener& l) { l.onPlayEnded(placementId, info); });
    deliver<RewardedVideoAdListener>(
        fieldsOf("rewarded", AdFormat::RewardedVideo, placementId, infoJson),
        [&](RewardedVideoAdListener& l) { l.onRewarded(placementId, info); });
    // Runs after both callbacks, which gives the order ended, rewarded, closed.
    if (m_settings.autoClose) {
        closeFullScreen(showId);
    }
}

// Closes the ad on screen if it is the one named by `expectedShowId`; an empty id accepts
// whichever is up. Two quick taps on close post two tasks, and the second finds the screen free or
// a different show id and does nothing.
void LocalAdNetwork::closeFullScreen(const std::string& expectedShowId) {
    std::optional<Key> key;
    AdCallbackInfo info;
    bool rewarded = false;
    {
        const std::lock_guard lock(m_mutex);
        if (!m_fullScreen) {
            return;
        }
        auto& p = placementLocked(m_fullScreen->first, m_fullScreen->second);
        if (!expectedShowId.empty() && p.info.showId != expectedShowId) {
            return; // the ad this close was meant for is gone
        }
        key = m_fullScreen;
        // Freed before the listener is called, so `onClosed` can show the next ad at once.
        m_fullScreen.reset();
        p.showing = false;
        rewarded = p.rewardEarned;
        info = p.info;
    }
    // Named copies: lambdas cannot capture structured bindings everywhere yet.
    const AdFormat format = key->first;
    const std::string placementId = key->second;
    if (format == AdFormat::Interstitial) {
        deliver<InterstitialAdListener>(
            fieldsOf("closed", format, placementId, Json::array({info.toJson()})),
            [&](InterstitialAdListener& l) { l.onClosed(placementId, info); });
    } else {
        deliver<RewardedVideoAdListener>(
            fieldsOf("closed", format, placementId, Json::array({rewarded, info.toJson()})),
            [&](RewardedVideoAdListener& l) { l.onClosed(placementId, rewarded, info); });
    }
}

// Clears the loaded or loading ad but not `showing`, so a video on screen plays on. With `loading`
// false the next load starts afresh, and the raised generation silences the old one.
void LocalAdNetwork::cleanRewardedVideo(const std::string& placementId) {
    trace(fieldsOf("clean", AdFormat::RewardedVideo, placementId));
    const std::lock_guard lock(m_mutex);
    auto& p = placementLocked(AdFormat::RewardedVideo, placementId);
    p.ready = false;
    p.loading = false;
    ++p.generation;
}

std::optional<LocalAdNetwork::BannerView> LocalAdNetwork::visibleBanner() const {
    const std::lock_guard lock(m_mutex);
    for (const auto& [key, p] : m_placements) {
        if (key.first == AdFormat::Banner && p.visible) {
            return BannerView{key.second, p.width, p.height, p.position};
        }
    }
    return std::nullopt;
}

std::optional<LocalAdNetwork::FullScreenView> LocalAdNetwork::fullScreenAd() const {
    const std::lock_guard lock(m_mutex);
    if (!m_fullScreen) {
        return std::nullopt;
    }
    const auto& p = m_placements.at(*m_fullScreen);
    FullScreenView view{m_fullScreen->first, m_fullScreen->second, 0.0, p.rewardEarned};
    // Interstitials and finished countdowns keep the 0 set above. For a 30-second video shown at
    // 40.0, the time 46.0 gives 24 seconds left; the clamp covers the moments when the end task
    // runs late.
    if (view.format == AdFormat::RewardedVideo && !p.rewardEarned) {
        view.secondsLeft =
            std::max(0.0, m_settings.rewardedVideoSeconds - (m_executor->now() - p.shownAt));
    }
    return view;
}

void LocalAdNetwork::tapClose() {
    std::string showId;
    {
        const std::lock_guard lock(m_mutex);
        if (!m_fullScreen) {
            return;
        }
        // Remembers which ad was tapped, so the posted close cannot hit another ad shown in the
        // meantime.
        showId = m_placements.at(*m_fullScreen).info.showId;
    }
    // From the SDK's thread, like every other callback.
    m_executor->post(0.0, [this, showId] { closeFullScreen(showId); });
}

void LocalAdNetwork::tapFullScreenAd() {
    std::optional<Key> key;
    AdCallbackInfo info;
    {
        const std::lock_guard lock(m_mutex);
        if (!m_fullScreen) {
            return;
        }
        // Key and info are copied at the tap, so the click is reported for this ad even if it
        // closes before the task runs. A tap leaves the ad on screen.
        key = m_fullScreen;
        info = m_placements.at(*m_fullScreen).info;
    }
    m_executor->post(0.0, [this, key = *key, info] { deliverClick(key.first, key.second, info); });
}

// Reports a click for any format; the tap methods call it from executor tasks, with the lock free
// as `deliver` needs.
void LocalAdNetwork::deliverClick(AdFormat format, const std::string& placementId,
                                  const AdCallbackInfo& info) {
    withListenerType(format, [&](auto type) {
        using Listener = typename decltype(type)::type;
        deliver<Listener>(fieldsOf("clicked", format, placementId, Json::array({info.toJson()})),
                          [&](Listener& l) { l.onClicked(placementId, info); });
    });
}

void LocalAdNetwork::tapBanner() {
    std::string placementId;
    AdCallbackInfo info;
    {
        const std::lock_guard lock(m_mutex);
        for (const auto& [key, p] : m_placements) {
            if (key.first == AdFormat::Banner && p.visible) {
                placementId = key.second;
                info = p.info;
            }
        }
    }
    // With no banner visible the id is still empty and the tap has no effect.
    if (placementId.empty()) {
        return;
    }
    m_executor->post(
        0.0, [this, placementId, info] { deliverClick(AdFormat::Banner, placementId, info); });
}

} // namespace platform
