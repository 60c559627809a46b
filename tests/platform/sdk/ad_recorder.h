/*
 * Turns ad callbacks into a flat list of short texts that a test can compare with an expected
 * list. Each override builds its text and passes it to one private function, which stores the
 * text, the calling thread and, where given, the callback info under a single mutex. The readers
 * take the same mutex and hand out copies, so the SDK may call from one thread while a test polls
 * from another. Tests can read the whole history or just the part added since they last asked.
 */
#pragma once

#include "platform/sdk/ad_listeners.h"

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sdktest {

/// Listens to every ad format and start, writing each callback as one short text
/// ("interstitial loaded b1", "video closed v1 rewarded=true", …) and the thread it came on.
class AdRecorder final : public platform::AdStartListener,
                         public platform::BannerAdListener,
                         public platform::InterstitialAdListener,
                         public platform::RewardedVideoAdListener {
public:
    // Returns a copy made under the lock, so the caller can walk it while further callbacks
    // arrive. It holds the full history, including calls that `take` has handed out.
    [[nodiscard]] std::vector<std::string> calls() const {
        const std::lock_guard lock(m_mutex);
        return m_calls;
    }
    // Runs parallel to calls(): entry n is the thread that made call n, provided no callback comes
    // in between the two reads.
    [[nodiscard]] std::vector<std::thread::id> threads() const {
        const std::lock_guard lock(m_mutex);
        return m_threads;
    }
    /// The calls since the last `take`.
    std::vector<std::string> take() {
        // The list is not shortened; an index moves forward instead. With five calls stored and
        // m_taken at 3, this returns the last two and sets m_taken to 5, so an immediate second
        // take is empty.
        const std::lock_guard lock(m_mutex);
        std::vector<std::string> fresh(m_calls.begin() + static_cast<long>(m_taken), m_calls.end());
        m_taken = m_calls.size();
        return fresh;
    }
    // The info of the latest callback that carried one. Loads, failures and starts carry none and
    // leave the earlier value in place; before the first it is default-constructed.
    [[nodiscard]] platform::AdCallbackInfo lastInfo() const {
        const std::lock_guard lock(m_mutex);
        return m_lastInfo;
    }

    void onStartSucceeded() override { add("start succeeded"); }
    void onStartFailed(const std::string& message) override { add("start failed: " + message); }

    // Banner
    void onLoaded(const std::string& id) override { add(kind(id) + " loaded " + id); }
    // The listener bases declare this method with the same signature, so one override answers for
    // banner, interstitial and video alike. Only the id can tell which format is meant, hence the
    // call to kind().
    void onLoadFailed(const std::string& id, const platform::AdError& e) override {
        add(kind(id) + " load failed " + id + " " + e.code);
    }
    void onImpression(const std::string& id, const platform::AdCallbackInfo& info) override {
        add("banner impression " + id, &info);
    }
    void onClicked(const std::string& id, const platform::AdCallbackInfo& info) override {
        add(kind(id) + " clicked " + id, &info);
    }
    void onAutoRefreshed(const std::string& id, const platform::AdCallbackInfo& info) override {
        add("banner refreshed " + id, &info);
    }
    void onAutoRefreshFailed(const std::string& id, const platform::AdError& e) override {
        add("banner refresh failed " + id + " " + e.code);
    }
    // The three onClosed overloads differ in their parameters: id alone for a banner, id and info
    // for an interstitial, and an extra bool for a rewarded video. The signature fixes the format,
    // so the id's letter is not consulted.
    void onClosed(const std::string& id) override { add("banner closed " + id); }
    void onCloseButtonTapped(const std::string& id, const platform::AdCallbackInfo& info) override {
        add("banner close tapped " + id, &info);
    }

    // Interstitial
    void onShown(const std::string& id, const platform::AdCallbackInfo& info) override {
        add("interstitial shown " + id, &info);
    }
    void onClosed(const std::string& id, const platform::AdCallbackInfo& info) override {
        add("interstitial closed " + id, &info);
    }
    void onShowFailed(const std::string& id) override { add("interstitial show failed " + id); }
    void onVideoStarted(const std::string& id, const platform::AdCallbackInfo& info) override {
        add("interstitial video started " + id, &info);
    }
    void onVideoEnded(const std::string& id, const platform::AdCallbackInfo& info) override {
        add("interstitial video ended " + id, &info);
    }
    void onVideoFailed(const std::string& id, const platform::AdError& e) override {
        add("interstitial video failed " + id + " " + e.code);
    }

    // Rewarded video
    void onPlayStarted(const std::string& id, const platform::AdCallbackInfo& info) override {
        add("video play started " + id, &info);
    }
    void onPlayEnded(const std::string& id, const platform::AdCallbackInfo& info) override {
        add("video play ended " + id, &info);
    }
    void onPlayFailed(const std::string& id, const platform::AdError& e) override {
        add("video play failed " + id + " " + e.code);
    }
    void onClosed(const std::string& id, bool rewarded,
                  const platform::AdCallbackInfo& info) override {
        // The flag becomes a last word, for example "video closed v1 rewarded", so that expected
        // lists can check it with a plain string comparison.
        add("video closed " + id + (rewarded ? " rewarded" : " unrewarded"), &info);
    }
    void onRewarded(const std::string& id, const platform::AdCallbackInfo& info) override {
        add("video rewarded " + id, &info);
    }

private:
    // Placement ids in the tests start with the format's letter; the listeners' shared
    // methods (loaded, load failed, clicked) tell formats apart by it.
    static std::string kind(const std::string& id) {
        // "b1" gives banner and "i1" gives interstitial. Every other id, the empty one included,
        // counts as video, so a test with a new naming scheme would get wrong labels here.
        if (id.starts_with("b")) {
            return "banner";
        }
        return id.starts_with("i") ? "interstitial" : "video";
    }
    // Text and thread are pushed under one lock, which keeps both vectors the same length and in
    // the same order even with several calling threads. The info is copied, so it stays valid
    // after the callback returns.
    void add(std::string call, const platform::AdCallbackInfo* info = nullptr) {
        const std::lock_guard lock(m_mutex);
        m_calls.push_back(std::move(call));
        m_threads.push_back(std::this_thread::get_id());
        if (info != nullptr) {
            m_lastInfo = *info;
        }
    }

    // Mutable because the const readers have to lock it too.
    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
    std::vector<std::thread::id> m_threads;
    // Number of entries at the front of m_calls that `take` has returned. It cannot exceed the
    // size, since entries are not removed.
    std::size_t m_taken = 0;
    platform::AdCallbackInfo m_lastInfo;
};

} // namespace sdktest
