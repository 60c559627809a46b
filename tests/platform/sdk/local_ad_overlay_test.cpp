/*
 * Checks the on-screen side of the local ad network: what the overlay draws, which taps and keys
 * it takes from the game, and what its buttons report back. The fixture starts a network on a
 * manual clock, creates the overlay for it and steps both through frame(). A test loads and shows
 * an ad on the network, runs a frame so that the overlay follows, and then looks at objects,
 * pixels, raycasts or recorded calls. Screen size, insets, data path and input are shared by the
 * process, so a test that changes them has to put them back.
 */
#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/sdk/local_ad_network.h"
#include "platform/sdk/local_ad_overlay.h"
#include "platform/sdk/main_thread_dispatcher.h"
#include "platform/sdk/manual_executor.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic_raycaster.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_renderer.h"

#include "ad_recorder.h"
#include "sdk_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform;
using namespace sdktest;

namespace {

using Calls = std::vector<std::string>;

/// The overlay over a local network on a hand-driven clock, in a 540x960 headless frame.
class Overlay : public ::testing::Test {
protected:
    // The data path is set before the overlay is created, so that its texts can find their font.
    // The start is answered by advancing the clock, and its call is thrown away at the end, so
    // that tests begin with an empty recorder.
    void SetUp() override {
        m_savedData = Application::dataPath();
        Application::setDataPath(INKPASS_TEST_SOURCE_ASSETS); // the committed font
        Screen::setSize(540, 960);
        LocalAdNetworkSettings settings;
        settings.rewardedVideoSeconds = 5.0;
        auto executor = std::make_unique<ManualExecutor>();
        clock = executor.get();
        network = std::make_shared<LocalAdNetwork>(settings, std::move(executor), dispatcher);
        network->setBannerListener(listener);
        network->setInterstitialListener(listener);
        network->setRewardedVideoListener(listener);
        network->start("a62f4e1b9d07c3", "5e61063661d0d7fcc8c974969df0a5e2", listener);
        clock->advance(1.0);
        overlay = &LocalAdOverlay::create(network);
        frame();
        listener->take();
    }
    // Puts back the size, banner inset and data path. It leaves safe-area insets and queued input
    // alone, so the tests that touch those reset them themselves.
    void TearDown() override {
        Screen::setSize(1080, 1920);
        Screen::clearBannerInset();
        Application::setDataPath(m_savedData);
    }

    // Runs due network work first and the engine second, so the overlay sees the network's new
    // state within the same frame. The clock does not move here: a countdown advances through
    // clock->advance() alone.
    void frame() {
        clock->runDue();
        engine.tick(0.016F);
    }
    // Draws the scene into a fresh 540x960 target and reads one pixel. Rows are stored from the
    // top, so y is turned round: (20, 20) is row 939 and index 939 * 540 + 20 = 507080. x must lie
    // in 0 to 539 and y in 0 to 959, as nothing checks them.
    Color32 pixelAt(int x, int y) { // origin bottom left
        auto renderer = Renderer::create({RenderMode::Headless, 540, 960});
        UiRenderer ui;
        renderer->beginFrame(Color::black());
        ui.drawScene(*renderer, engine.scene());
        renderer->endFrame();
        const auto pixels = renderer->readPixels();
        return pixels[static_cast<std::size_t>(959 - y) * 540U + static_cast<std::size_t>(x)];
    }

    Engine engine;
    MainThreadDispatcher dispatcher;
    std::shared_ptr<AdRecorder> listener = std::make_shared<AdRecorder>();
    ManualExecutor* clock = nullptr;
    std::shared_ptr<LocalAdNetwork> network;
    // Points at the overlay returned by create(); the fixture does not own it.
    LocalAdOverlay* overlay = nullptr;

private:
    std::string m_savedData;
};

} // namespace

TEST_F(Overlay, BannerIsAnAnchoredAdaptiveBannerThatKeepsItsStripClear) {
    EXPECT_FALSE(overlay->banner()->activeSelf());
    // Asked for 150 pixels high and narrower than the screen, as the game asks: a real SDK's
    // anchored adaptive banner takes the screen's width and 50 points on a phone.
    network->loadBanner(
        "b1", {{AdMediation::kBannerSizeKey, {{"width", 300}, {"height", 150}, {"pixels", true}}}});
    clock->advance(1.0);
    network->showBanner("b1", BannerPosition::Bottom);
    frame();
    ASSERT_TRUE(overlay->banner()->activeSelf());
    EXPECT_TRUE(Screen::bannerInsetReserved()) << "a shown banner is never over the game";
    const auto box = [&] {
        Vector3 corners[4];
        // Corner 0 is the bottom left and corner 2 the top right, so these two are enough for the
        // box.
        static_cast<RectTransform&>(overlay->banner()->transform()).getWorldCorners(corners);
        return Rect::minMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    };
    Rect banner = box(); // window pixels, bottom left
    EXPECT_NEAR(banner.x, 0.0F, 0.5F);
    EXPECT_NEAR(banner.y, 0.0F, 0.5F);
    // The 300x150 that was asked for is not used: the banner is as wide as the 540 screen and 50
    // high.
    EXPECT_NEAR(banner.width, 540.0F, 0.5F);
    EXPECT_NEAR(banner.height, 50.0F, 0.5F);
    // The banner ends at y = 50, so the first sample lies inside it and the second 10 pixels above
    // its edge, where the black background must show.
    const Color32 inBanner = pixelAt(20, 20);
    const Color32 above = pixelAt(20, 60);
    EXPECT_GT(inBanner.r, 200);
    EXPECT_LT(above.r, 10) << "nothing drawn outside the banner";

    // Turned to landscape, it follows in the same frame: the new width, 90 points from 728.
    Screen::setSize(1280, 720);
    frame();
    banner = box();
    EXPECT_NEAR(banner.width, 1280.0F, 0.5F);
    EXPECT_NEAR(banner.height, 90.0F, 0.5F);
    // The space kept free for the game's layout follows the banner's new height.
    EXPECT_EQ(Screen::bannerInset(), 90);
    // Above a phone's home indicator, like any bottom inset.
    Screen::setSize(390, 844);
    Screen::setSafeAreaInsets({47, 0, 34, 0});
    frame();
    banner = box();
    EXPECT_NEAR(banner.y, 34.0F, 0.5F);
    EXPECT_NEAR(banner.height, 50.0F, 0.5F);
    // Must be undone here, because TearDown does not reset the safe area and later tests would
    // inherit the 34 pixels at the bottom. The size goes back as well before the button is
    // clicked.
    Screen::setSafeAreaInsets({});
    Screen::setSize(540, 960);

    overlay->bannerButton()->click();
    frame();
    EXPECT_EQ(listener->take(),
              (Calls{"banner loaded b1", "banner impression b1", "banner clicked b1"}));
    network->hideBanner("b1");
    frame();
    EXPECT_FALSE(overlay->banner()->activeSelf());
}

TEST_F(Overlay, InterstitialCoversTheGameUntilClosed) {
    // A game button filling the screen on the game's own canvas.
    GameObject& gameCanvas = GameObject::createWith<RectTransform>("GameCanvas");
    gameCanvas.addComponent<Canvas>();
    GameObject& gameButton = GameObject::createWith<RectTransform>("GameButton");
    gameButton.transform().setParent(&gameCanvas.transform(), false);
    static_cast<RectTransform&>(gameButton.transform()).setSizeDelta({1080.0F, 2000.0F});
    auto& gameImage = gameButton.addComponent<Image>();
    // Taken before any ad shows, to prove that the button can be hit at this point. Without it,
    // the later check that the button is not hit could pass for the wrong reason.
    EXPECT_EQ(GraphicRaycaster::raycast(engine.scene(), {270.0F, 480.0F}), &gameImage);

    network->loadInterstitial("i1", {});
    clock->advance(1.0);
    network->showInterstitial("i1", {});
    frame();
    ASSERT_TRUE(overlay->fullScreen()->activeSelf());
    EXPECT_EQ(overlay->titleText()->text(), "Interstitial ad - local ad network");
    const Color32 middle = pixelAt(270, 480);
    EXPECT_LT(middle.r, 60) << "the dark page is drawn over the game";
    EXPECT_NE(GraphicRaycaster::raycast(engine.scene(), {270.0F, 480.0F}), &gameImage)
        << "the game gets no taps while a full-screen ad shows";

    // The first click lands on the ad page and is reported as a click without closing it; the
    // second one closes it. The expected calls at the end keep that order.
    overlay->fullScreenButton()->click();
    overlay->closeButton()->click();
    frame();
    frame();
    EXPECT_FALSE(overlay->fullScreen()->activeSelf());
    EXPECT_EQ(GraphicRaycaster::raycast(engine.scene(), {270.0F, 480.0F}), &gameImage);
    EXPECT_EQ(listener->take(), (Calls{"interstitial loaded i1", "interstitial shown i1",
                                       "interstitial clicked i1", "interstitial closed i1"}));
}

struct CountdownCase {
    // Seconds after the video starts. The video lasts 5 s, so 2.5 falls before the reward and 5.5
    // after it.
    double closeAt;
    const char* textBeforeClose;
    const char* closed;
};

TEST_F(Overlay, RewardedVideoCountsDownAndClosesWithTheEarnedReward) {
    const CountdownCase cases[] = {
        {2.5, "Reward in 3 s", "video closed v1 unrewarded"},
        {5.5, "Reward earned - close the video", "video closed v1 rewarded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.closeAt);
        // Loaded anew in each round, because the show in the round before has used the ad up.
        network->loadRewardedVideo("v1", {});
        clock->advance(1.0);
        network->showRewardedVideo("v1", {});
        frame();
        EXPECT_EQ(overlay->countdownText()->text(), "Reward in 5 s");
        clock->advance(c.closeAt);
        frame();
        // At 2.5 s there are 5.0 - 2.5 = 2.5 s left, shown rounded up as 3. At 5.5 s the countdown
        // is over and the line speaks of the earned reward.
        EXPECT_EQ(overlay->countdownText()->text(), c.textBeforeClose);
        overlay->closeButton()->click();
        frame();
        frame();
        EXPECT_FALSE(overlay->fullScreen()->activeSelf());
        const auto calls = listener->take();
        ASSERT_FALSE(calls.empty());
        // Compares the last call alone; the load and play calls come before it and differ between
        // the two rounds.
        EXPECT_EQ(calls.back(), c.closed);
    }
}

TEST_F(Overlay, BackOnAnAdsScreenClosesTheAdAndNeverReachesTheGame) {
    // Queues press and release together and starts one input frame, then tells whether the game
    // would see Escape go down in it. False means that the overlay took the key.
    const auto back = [] {
        Input::queueKey(KeyCode::Escape, true);
        Input::queueKey(KeyCode::Escape, false);
        Input::beginFrame();
        return Input::getKeyDown(KeyCode::Escape);
    };
    network->loadRewardedVideo("v1", {});
    clock->advance(1.0);
    network->showRewardedVideo("v1", {});
    clock->advance(5.5);
    frame();
    ASSERT_EQ(overlay->countdownText()->text(), "Reward earned - close the video");
    // Twice, quickly, as a player who wants the game back does.
    EXPECT_FALSE(back()) << "the game saw the first Back";
    // No engine frame runs between the two presses, so the second comes before the overlay has had
    // a frame to hide its page. It must still be kept from the game, and the count below shows
    // that it does not close the ad twice.
    EXPECT_FALSE(back()) << "the game saw the second Back";
    frame();
    frame();
    EXPECT_FALSE(overlay->fullScreen()->activeSelf());
    const auto calls = listener->take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "video closed v1 rewarded"), 1);
    EXPECT_TRUE(back()) << "with no ad on screen, Back is the game's again";
    // Clears the Escape press that the last call left in the shared input state.
    Input::reset();
}

// Rounding up keeps the line from showing 0 while time is left: 4.01 gives 5 and 0.2 gives 1,
// while exactly 0.0 gives 0. Once the reward is earned the seconds are ignored, as the last check
// shows with 3.0.
TEST(OverlayText, CountdownLineRoundsUp) {
    const std::pair<double, const char*> cases[] = {{5.0, "Reward in 5 s"},
                                                    {4.01, "Reward in 5 s"},
                                                    {0.2, "Reward in 1 s"},
                                                    {0.0, "Reward in 0 s"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(LocalAdOverlay::countdownLine(seconds, false), text) << seconds;
    }
    EXPECT_EQ(LocalAdOverlay::countdownLine(3.0, true), "Reward earned - close the video");
}
