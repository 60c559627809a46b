// The removal of ads as the game sells it: the Shop over the local store (on a hand-driven
// clock) beside ADManager and its placements over the local ad network, with a real
// preference store, launch after launch.
#include "ads/ads_fixture.h"
#include "framework/msg_center.h"
#include "platform/core/application.h"
#include "platform/sdk/local_store.h"
#include "platform/sdk/manual_executor.h"
#include "shop/shop.h"
#include "support/child_process.h"
#include "support/test_files.h"

#include <csignal>

namespace {

using adstest::Journal;
using platform::PurchaseOutcome;

struct ShopRun : adstest::Ads {
    void SetUp() override {
        Ads::SetUp();
        std::filesystem::remove(accountFile()); // the store account of an earlier run
        m_purchases = platform::Trace::addObserver([this](const platform::Trace::Fields& line) {
            if (line.value("kind", "") == "purchase") {
                purchases.push_back(line["op"].get<std::string>() + " " +
                                    (line["product"].is_null()
                                         ? std::string("-")
                                         : line["product"].get<std::string>()));
            }
        });
    }
    void TearDown() override {
        quit();
        m_purchases.disconnect();
        Ads::TearDown();
    }

    /// Launches the game with the store and the Shop; the ad SDK has started and loaded.
    inkpass::Shop& open(platform::LocalStoreSettings settings = {}) {
        quit();
        launchStarted();
        settings.accountFile =
            (dataDir.parent_path() / (dataDir.filename().string() + ".account.json")).string();
        auto executor = std::make_unique<platform::ManualExecutor>();
        storeClock = executor.get();
        store = std::make_shared<platform::LocalStore>(settings, settings.accountFile,
                                                       std::move(executor),
                                                       platform::MainThreadDispatcher::shared());
        platform::Sdk::setStore(store);
        auto& shop = platform::GameObject::create("Shop").addComponent<inkpass::Shop>();
        step(0.1); // its start, and the store's check for unfinished purchases
        return shop;
    }
    void quit() {
        engine.reset(); // the Shop lets go of the store first
        storeClock = nullptr;
        store.reset();
        platform::Sdk::setStore(nullptr);
        Ads::quit();
    }
    /// Beside the data folder, as a store account is.
    [[nodiscard]] std::filesystem::path accountFile() const {
        return dataDir.parent_path() / (dataDir.filename().string() + ".account.json");
    }
    /// Both clocks and the game, frame by frame.
    void step(double seconds) {
        for (long frame = std::lround(seconds / adstest::kFrame); frame > 0; --frame) {
            ads->advance(adstest::kFrameSeconds);
            storeClock->advance(adstest::kFrameSeconds);
            engine->tick(adstest::kFrame);
        }
    }
    /// Taps the remove-ads button's request and lets the sheet open.
    void askToBuy(inkpass::Shop& shop) {
        EXPECT_TRUE(shop.BuyRemoveAds());
        step(store->settings().latencySeconds + 0.1);
        EXPECT_TRUE(store->sheet().has_value());
    }
    [[nodiscard]] bool bannerShown() const { return ads->network->visibleBanner().has_value(); }
    [[nodiscard]] int storedEntitlement() const {
        return platform::PlayerPrefs::getInt("removeads", 0);
    }
    std::vector<std::string> takePurchases() { return std::exchange(purchases, {}); }
    /// The "purchase" analytics events' outcomes so far.
    std::vector<std::string> purchaseEvents() {
        std::vector<std::string> outcomes;
        for (const std::string& line : take()) {
            if (line.rfind("purchase ", 0) == 0) {
                outcomes.push_back(line.substr(9));
            }
        }
        return outcomes;
    }

    std::shared_ptr<platform::LocalStore> store;
    platform::ManualExecutor* storeClock = nullptr; // owned by the store
    std::vector<std::string> purchases;
    platform::Connection m_purchases;
};

void killNow() {
    std::raise(SIGKILL);
}

std::string event(const char* outcome) {
    return std::string(R"({"product":"remove_ads","outcome":")") + outcome + "\"}";
}

struct OutcomeCase {
    const char* name;
    PurchaseOutcome outcome;
    std::vector<std::string> trace; // the purchase lines after the request
    const char* analytics;          // the one event's outcome
    bool owned;
};

class ShopOutcome : public ShopRun, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(ShopOutcome, BuyGrantsOnlyAPurchaseAndEveryOtherAnswerLeavesTheAdsAsTheyWere) {
    const auto& c = GetParam();
    platform::LocalStoreSettings settings;
    settings.outcomes = {c.outcome};
    inkpass::Shop& shop = open(settings);
    ASSERT_TRUE(bannerShown());
    take();
    takeMessages();
    askToBuy(shop);
    // The player reads the sheet longer than the store may take to answer: not the store's time.
    step(inkpass::Shop::kAnswerSeconds + 1.0);
    EXPECT_EQ(shop.step(), inkpass::Shop::Step::Asking);
    store->tapBuy();
    step(store->settings().latencySeconds + store->settings().pendingSeconds +
         inkpass::Shop::kAnswerSeconds + 0.5);

    std::vector<std::string> expected = {"request remove_ads"};
    expected.insert(expected.end(), c.trace.begin(), c.trace.end());
    EXPECT_EQ(takePurchases(), expected);
    EXPECT_EQ(purchaseEvents(), std::vector<std::string>{event(c.analytics)});
    EXPECT_EQ(storedEntitlement(), c.owned ? 1 : 0);
    EXPECT_EQ(bannerShown(), !c.owned);
    EXPECT_EQ(platform::Screen::bannerInsetReserved(), !c.owned) << "the column grows back";
    EXPECT_EQ(shop.IsOwned(), c.owned);
    const auto sent = takeMessages();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "GameAdsRemoved"), c.owned ? 1 : 0);

    // Afterwards: owned, the button opens nothing; otherwise the next tap asks again.
    step(inkpass::Shop::kTapSeconds);
    EXPECT_EQ(shop.BuyRemoveAds(), !c.owned);
}

INSTANTIATE_TEST_SUITE_P(
    Shop, ShopOutcome,
    ::testing::Values(
        OutcomeCase{
            "purchased", PurchaseOutcome::Purchased, {"purchased remove_ads"}, "purchased", true},
        OutcomeCase{
            "cancelled", PurchaseOutcome::Cancelled, {"cancelled remove_ads"}, "cancelled", false},
        OutcomeCase{"failed", PurchaseOutcome::Failed, {"failed remove_ads"}, "failed", false},
        OutcomeCase{"pending_then_purchased",
                    PurchaseOutcome::Pending,
                    {"pending remove_ads", "purchased remove_ads"},
                    "purchased",
                    true},
        OutcomeCase{"never_answers",
                    PurchaseOutcome::NeverAnswers,
                    {"failed remove_ads"},
                    "no_answer",
                    false}),
    [](const auto& each) { return std::string(each.param.name); });

TEST_F(ShopRun, OneRequestAtATimeAndTheSheetsCancelChangesNothing) {
    inkpass::Shop& shop = open();
    askToBuy(shop);
    EXPECT_FALSE(shop.BuyRemoveAds()) << "a request is under way";
    step(inkpass::Shop::kTapSeconds);
    EXPECT_FALSE(shop.BuyRemoveAds());
    store->tapCancel();
    step(0.1);
    EXPECT_EQ(takePurchases(),
              (std::vector<std::string>{"request remove_ads", "cancelled remove_ads"}));
    EXPECT_EQ(storedEntitlement(), 0);
    EXPECT_TRUE(bannerShown());
    // Two taps in a row after it: one request.
    step(inkpass::Shop::kTapSeconds);
    EXPECT_TRUE(shop.BuyRemoveAds());
    EXPECT_FALSE(shop.BuyRemoveAds());
}

TEST_F(ShopRun, AStoredEntitlementMeansNoBannerAndNoInterstitialFromTheFirstFrameButVideosStay) {
    inkpass::Shop& shop = open();
    askToBuy(shop);
    store->tapBuy();
    step(store->settings().latencySeconds + 0.1);
    ASSERT_TRUE(shop.IsOwned());

    takeAdCalls();
    takeMessages();
    launchStarted(); // a restart on the same data folder
    EXPECT_EQ(countAdCalls("load banner"), 0);
    EXPECT_EQ(countAdCalls("load interstitial"), 0);
    EXPECT_EQ(countAdCalls("load rewarded_video"), 1);
    EXPECT_FALSE(bannerShown());
    EXPECT_FALSE(platform::Screen::bannerInsetReserved()) << "no strip kept for no banner";

    // A pass that asks for an interstitial celebrates at once, and none is asked of the SDK.
    inkpass::MsgCenter<>::Broadcast(inkpass::MessageEventType::GamePassLevelSetCount);
    run(5.0);
    EXPECT_EQ(takeMessages(),
              (std::vector<std::string>{"GamePassLevelSetCount", "GamePassLevelSetCountReturn"}));
    EXPECT_EQ(countAdCalls("load interstitial") + countAdCalls("show interstitial"), 0);

    // The hint's video still plays.
    inkpass::MsgCenter<>::Broadcast(inkpass::MessageEventType::GameMainClickLightTipBtn);
    run(0.1);
    EXPECT_EQ(countAdCalls("show rewarded_video"), 1);
}

TEST_F(ShopRun, APurchaseReleasesAPassWaitingForAnInterstitialThatCannotLoad) {
    platform::LocalAdNetworkSettings noFill;
    noFill.interstitial = platform::AdFailure::NoFill;
    quit();
    launchStarted(noFill);
    // open() relaunches with a working network; this test keeps the failing one.
    auto executor = std::make_unique<platform::ManualExecutor>();
    storeClock = executor.get();
    platform::LocalStoreSettings settings;
    settings.accountFile = (dataDir.parent_path() / "waiting.account.json").string();
    std::filesystem::remove(settings.accountFile);
    store =
        std::make_shared<platform::LocalStore>(settings, settings.accountFile, std::move(executor),
                                               platform::MainThreadDispatcher::shared());
    platform::Sdk::setStore(store);
    auto& shop = platform::GameObject::create("Shop").addComponent<inkpass::Shop>();
    step(0.1);

    inkpass::MsgCenter<>::Broadcast(inkpass::MessageEventType::GamePassLevelSetCount);
    step(3.0);
    takeMessages();
    askToBuy(shop);
    store->tapBuy();
    step(store->settings().latencySeconds + 0.1);
    const auto sent = takeMessages();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "GamePassLevelSetCountReturn"), 1);
    takeAdCalls();
    step(70.0);
    EXPECT_EQ(countAdCalls("load interstitial"), 0) << "the retries stop with the ads";
}

TEST_F(ShopRun, RestoreOnAFreshDataFolderGrantsWhatTheStoreAccountBought) {
    inkpass::Shop& first = open();
    askToBuy(first);
    store->tapBuy();
    step(store->settings().latencySeconds + 0.1);
    ASSERT_EQ(storedEntitlement(), 1);
    quit();
    take();

    std::filesystem::remove_all(dataDir); // a reinstall: the account stays with the store
    inkpass::Shop& shop = open();
    EXPECT_EQ(storedEntitlement(), 0);
    EXPECT_TRUE(bannerShown());
    takePurchases();
    shop.RestorePurchases();
    step(store->settings().latencySeconds + 0.1);
    EXPECT_EQ(takePurchases(), std::vector<std::string>{"restored remove_ads"});
    EXPECT_EQ(storedEntitlement(), 1);
    EXPECT_FALSE(bannerShown());
    EXPECT_EQ(purchaseEvents(), std::vector<std::string>{event("restored")});
}

TEST_F(ShopRun, RestoreFromTheSheetWithNothingBoughtSaysSoAndChangesNothing) {
    inkpass::Shop& shop = open();
    askToBuy(shop);
    store->tapRestore();
    step(store->settings().latencySeconds + 0.1);
    EXPECT_EQ(takePurchases(), (std::vector<std::string>{"request remove_ads", "restored -"}));
    EXPECT_EQ(shop.step(), inkpass::Shop::Step::Idle);
    EXPECT_EQ(storedEntitlement(), 0);
    EXPECT_EQ(purchaseEvents(), std::vector<std::string>{event("nothing_restored")});
}

TEST_F(ShopRun, AKillRightAfterThePurchaseKeepsTheEntitlement) {
    open(); // the store file and the account exist before the child writes to them
    quit();
    const int code = testsupport::inChild([this] {
        inkpass::Shop& shop = open();
        // The moment the game has granted it, before the frame ends and before the store
        // hears that it was granted.
        inkpass::MsgCenter<>::AddListener(inkpass::MessageEventType::GameAdsRemoved,
                                          inkpass::Callback<>{&killNow});
        askToBuy(shop);
        store->tapBuy();
        step(store->settings().latencySeconds + 0.1);
        return 3; // not reached
    });
    EXPECT_EQ(code, -1) << "the child was killed";
    ASSERT_TRUE(platform::PlayerPrefs::open(dataDir));
    EXPECT_EQ(storedEntitlement(), 1);
    platform::PlayerPrefs::close();

    // The store never heard it was granted: the next launch is given it again, and keeps it.
    inkpass::Shop& shop = open();
    EXPECT_TRUE(shop.IsOwned());
    EXPECT_FALSE(bannerShown());
    step(1.0);
    EXPECT_TRUE(store->accountFile().empty() == false);
    EXPECT_NE(testsupport::readFile(store->accountFile()).find("\"finished\":true"),
              std::string::npos);
}

} // namespace
