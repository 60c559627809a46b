// The real local ad network, on its own worker thread, through a whole rewarded-video cycle:
// every callback reaches ADManager, the message center and the reports on the main thread.
// `make tsan` runs this under ThreadSanitizer.
#include "ads_fixture.h"
#include "framework/msg_center.h"
#include "platform/sdk/worker_thread_executor.h"

#include <chrono>
#include <thread>

using inkpass::MessageEventType;

namespace {

using Clock = std::chrono::steady_clock;

/// Ticks the engine (sleeping a little between frames, as a display would) until `done` or
/// `limit` of real time passed; true when done.
template <class Done> bool tickUntil(platform::Engine& engine, Done done, double limit = 10.0) {
    const auto start = Clock::now();
    while (!done()) {
        if (std::chrono::duration<double>(Clock::now() - start).count() > limit) {
            return false;
        }
        engine.tick(adstest::kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace

TEST(AdThreads, ARequestToRewardCycleOnTheNetworksThreadRunsTheGameOnTheMainThreadOnly) {
    auto journal = std::make_shared<adstest::Journal>();
    platform::Sdk::setAnalytics(std::make_unique<adstest::RecordingAnalytics>(journal));
    platform::Sdk::setTracking(std::make_unique<adstest::RecordingTracking>(journal));
    platform::LocalAdNetworkSettings network;
    network.startLatencySeconds = 0.01;
    network.loadLatencySeconds = 0.02;
    network.rewardedVideoSeconds = 0.05;
    network.autoClose = true;
    platform::SdkSettings::setCurrent(testsupport::adSettings(network));

    {
        platform::Engine engine;
        auto& dispatcher = platform::MainThreadDispatcher::shared();
        dispatcher.attach(engine);
        platform::Sdk::setAds(std::make_shared<platform::LocalAdNetwork>(
            network, std::make_unique<platform::WorkerThreadExecutor>(), dispatcher));

        const auto mainThread = std::this_thread::get_id();
        std::vector<std::string> messages;
        std::vector<std::thread::id> traceThreads;
        platform::Connection observer =
            platform::Trace::addObserver([&](const platform::Trace::Fields& l) {
                traceThreads.push_back(std::this_thread::get_id());
                if (l.value("kind", "") == "msg") {
                    messages.push_back(l.value("name", ""));
                }
            });

        platform::GameObject& object = platform::GameObject::create("ADManager");
        auto& manager = object.addComponent<inkpass::ADManager>();
        manager.bannerTopOn = &object.addComponent<inkpass::BannerTopOn>();
        manager.interstitialTopOn = &object.addComponent<inkpass::InterstitialTopOn>();
        manager.videoTopOn = &object.addComponent<inkpass::VideoTopOn>();
        engine.tick(adstest::kFrame);

        ASSERT_TRUE(tickUntil(engine, [&] {
            return manager.adListeners().video != nullptr &&
                   platform::Sdk::localAdNetwork()->isRewardedVideoReady(testsupport::kVideoId);
        })) << "the SDK started and the first video loaded";
        inkpass::MsgCenter<>::Broadcast(MessageEventType::GameMainClickWatchVedioColor);
        ASSERT_TRUE(tickUntil(engine, [&] {
            return std::count(messages.begin(), messages.end(),
                              "GameMainClickWatchVedioColorReturn") == 1;
        })) << "the rewarded close answered the request";
        EXPECT_EQ(manager.currentMessageEventType, MessageEventType::MessageTypeCount);
        EXPECT_TRUE(std::find(journal->begin(), journal->end(),
                              R"(AD {"color":"over","total":"over"})") != journal->end());

        observer.disconnect();
        for (const auto& thread : traceThreads) {
            EXPECT_EQ(thread, mainThread);
        }
        platform::Sdk::setAds(nullptr); // joins the network's thread
        dispatcher.drain();
    }
    platform::Sdk::reset();
    platform::SdkSettings::resetCurrent();
    // The ad manager's log made the player data; without the game manager nobody closes it, and
    // the next game in this process would start on the level it read.
    inkpass::DataManager::Instance()->Close();
}
