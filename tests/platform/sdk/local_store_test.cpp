/*
 * Drives the local store through purchases, restores and product queries without real time
 * passing. The Store helper puts a LocalStore on a manual executor, so an answer reaches the
 * recording listener when a test moves the clock on, and each check takes the answers gathered
 * since the last one. A purchase first opens a sheet; a tap on it then decides what is answered,
 * with the outcome of Buy coming from the settings. Purchases are kept in an account file, and
 * opening a second Store on the same file stands for the next run of the game. The last tests
 * cover where that file lives and how the settings are read.
 */
#include "platform/core/debug_log.h"
#include "platform/sdk/local_store.h"
#include "platform/sdk/main_thread_dispatcher.h"
#include "platform/sdk/main_thread_store_listener.h"
#include "platform/sdk/manual_executor.h"
#include "platform/sdk/sdk_settings.h"

#include "sdk_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using namespace sdktest;

namespace {

using Calls = std::vector<std::string>;

/// Every answer as one line: "purchased remove_ads", "failed remove_ads: why", "restored [a]".
class StoreRecorder final : public StoreListener {
public:
    void onProducts(const std::vector<StoreProduct>& products) override {
        std::string line = "products";
        for (const auto& p : products) {
            // Gives one id/title/price group per product, for example "products remove_ads/Remove
            // ads/$1.99".
            line += " " + p.id + "/" + p.title + "/" + p.price;
        }
        calls.push_back(line);
    }
    void onPurchased(const std::string& id) override { calls.push_back("purchased " + id); }
    void onPending(const std::string& id) override { calls.push_back("pending " + id); }
    void onCancelled(const std::string& id) override { calls.push_back("cancelled " + id); }
    void onFailed(const std::string& id, const std::string& reason) override {
        calls.push_back("failed " + id + ": " + reason);
    }
    void onRestored(const std::vector<std::string>& ids) override {
        std::string line = "restored [";
        for (std::size_t i = 0; i < ids.size(); ++i) {
            // The comma goes before every id but the first, so two ids give "restored [a,b]" and
            // none gives "restored []".
            line += (i > 0 ? "," : "") + ids[i];
        }
        calls.push_back(line + "]");
    }
    void onRestoreFailed(const std::string& reason) override {
        calls.push_back("restore failed: " + reason);
    }
    // Hands over the answers and leaves the list empty, so each expectation covers just what
    // arrived since the previous take.
    Calls take() { return std::exchange(calls, {}); }

    Calls calls;
};

/// A local store on a hand-driven clock over an account file of the test's own.
class Store {
public:
    // The raw executor pointer is kept before ownership moves into the store; it stays valid as
    // long as the store does. The listener is set before the clock advances, so a purchase left
    // unfinished in the account file is already recorded by the time the constructor returns.
    explicit Store(const fs::path& account, LocalStoreSettings settings = {}) {
        auto executor = std::make_unique<ManualExecutor>();
        clock = executor.get();
        store = std::make_unique<LocalStore>(settings, account, std::move(executor), dispatcher);
        store->setListener(listener);
        clock->advance(settings.latencySeconds); // the redelivery of unfinished purchases
    }
    /// Asks for the product and lets the sheet open.
    Store& sheetOpen() {
        store->purchase("remove_ads");
        // The sheet appears after the latency, not at once. Returning the helper lets a test chain
        // straight on to a tap.
        clock->advance(store->settings().latencySeconds);
        EXPECT_TRUE(store->sheet().has_value());
        return *this;
    }
    void wait(double seconds) { clock->advance(seconds); }

    MainThreadDispatcher dispatcher; // first: outlives the store
    std::shared_ptr<StoreRecorder> listener = std::make_shared<StoreRecorder>();
    ManualExecutor* clock = nullptr; // owned by `store`
    std::unique_ptr<LocalStore> store;
};

// Changes the outcomes alone; latency, pending time, price and title keep their defaults.
LocalStoreSettings withOutcomes(std::vector<PurchaseOutcome> outcomes) {
    LocalStoreSettings settings;
    settings.outcomes = std::move(outcomes);
    return settings;
}

} // namespace

// Expected answers for one outcome, split by the moment they arrive. The name also becomes part of
// the folder and the test name, so it must be unique.
struct OutcomeCase {
    const char* name;
    PurchaseOutcome outcome;
    Calls answers; // after Buy and the latency
    Calls later;   // after the pending time
    bool owned;    // the account holds the product afterwards
};

class LocalStoreOutcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(LocalStoreOutcome, BuyAnswersWithTheSettingAndTheAccountKeepsOnlyRealPurchases) {
    const auto& c = GetParam();
    const auto account = freshDir(std::string("store_outcome_") + c.name) / "account.json";
    Store s(account, withOutcomes({c.outcome}));
    s.sheetOpen();
    EXPECT_TRUE(s.store->isPurchaseScreenShown());
    EXPECT_EQ(s.store->sheet()->title, "Remove ads");
    EXPECT_EQ(s.store->sheet()->price, "$1.99");
    EXPECT_TRUE(s.listener->take().empty()) << "nothing is answered while the player decides";

    // The sheet closes with the tap, but the answer comes a latency later.
    s.store->tapBuy();
    EXPECT_FALSE(s.store->isPurchaseScreenShown());
    s.wait(s.store->settings().latencySeconds);
    EXPECT_EQ(s.listener->take(), c.answers);
    // A pending purchase completes in this second wait; for the other outcomes nothing may follow.
    s.wait(s.store->settings().pendingSeconds);
    EXPECT_EQ(s.listener->take(), c.later);
    // An hour more on the manual clock costs no real time and shows that no answer is repeated or
    // late.
    s.wait(3600.0);
    EXPECT_TRUE(s.listener->take().empty());

    // A second store on the same account file, as in a later run. The first never called
    // finishPurchase, so an owned product is still unfinished and gets delivered again.
    Store again(account);
    again.store->restorePurchases();
    again.wait(again.store->settings().latencySeconds);
    const Calls restored = {c.owned ? "restored [remove_ads]" : "restored []"};
    // An unfinished purchase is delivered to the new listener first.
    Calls expected = c.owned ? Calls{"purchased remove_ads"} : Calls{};
    expected.insert(expected.end(), restored.begin(), restored.end());
    EXPECT_EQ(again.listener->take(), expected);
}

// In the pending case the product ends up owned although the first answer is not a purchase. With
// never_answers both lists are empty and the account stays empty too, so the game gets no sign
// that the request ended.
INSTANTIATE_TEST_SUITE_P(
    Store, LocalStoreOutcome,
    ::testing::Values(
        OutcomeCase{"purchased", PurchaseOutcome::Purchased, {"purchased remove_ads"}, {}, true},
        OutcomeCase{"cancelled", PurchaseOutcome::Cancelled, {"cancelled remove_ads"}, {}, false},
        OutcomeCase{"failed",
                    PurchaseOutcome::Failed,
                    {"failed remove_ads: the payment was declined (local store setting)"},
                    {},
                    false},
        OutcomeCase{"pending",
                    PurchaseOutcome::Pending,
                    {"pending remove_ads"},
                    {"purchased remove_ads"},
                    true},
        OutcomeCase{"never_answers", PurchaseOutcome::NeverAnswers, {}, {}, false}),
    [](const auto& each) { return std::string(each.param.name); });

TEST(LocalStore, CancelAndRestoreOnTheSheetAnswerTheRequestAndOutcomesGoInTurn) {
    const auto account = freshDir("store_sheet") / "account.json";
    Store s(account, withOutcomes({PurchaseOutcome::Failed, PurchaseOutcome::Purchased}));
    s.sheetOpen().store->tapCancel();
    // A cancel needs no latency, but its answer still goes through the executor, so the clock has
    // to be advanced even if by zero.
    s.wait(0.0);
    EXPECT_EQ(s.listener->take(), Calls{"cancelled remove_ads"});

    s.sheetOpen().store->tapRestore();
    s.wait(s.store->settings().latencySeconds);
    // Restore on the sheet ends the purchase request as well: the restore result is the single
    // answer, with no separate cancel.
    EXPECT_EQ(s.listener->take(), Calls{"restored []"});

    // A cancel is not a tap on Buy: the first Buy still gets the first outcome.
    s.sheetOpen().store->tapBuy();
    s.wait(s.store->settings().latencySeconds);
    // This is the Failed outcome, whose text the outcome cases check already. The second Buy moves
    // on to Purchased.
    EXPECT_EQ(s.listener->take().size(), 1U);
    s.sheetOpen().store->tapBuy();
    s.wait(s.store->settings().latencySeconds);
    EXPECT_EQ(s.listener->take(), Calls{"purchased remove_ads"});
    // Marks the purchase as delivered in the account. Without it the next store on this file would
    // announce the product again.
    s.store->finishPurchase("remove_ads");
    s.wait(0.0);

    // Owned: a new purchase is granted again without a sheet or a charge; the sheet's restore
    // link reports it.
    s.store->purchase("remove_ads");
    s.wait(s.store->settings().latencySeconds);
    EXPECT_FALSE(s.store->sheet().has_value());
    EXPECT_EQ(s.listener->take(), Calls{"purchased remove_ads"});

    // A finished purchase is not delivered again to the next run.
    Store next(account);
    // The constructor has already waited out the latency, so an empty list here means nothing was
    // redelivered.
    EXPECT_TRUE(next.listener->take().empty());
    next.store->queryProducts({"remove_ads", "gold"});
    next.wait(next.store->settings().latencySeconds);
    // The unknown "gold" is left out of the answer and does not make the whole query fail.
    EXPECT_EQ(next.listener->take(), Calls{"products remove_ads/Remove ads/$1.99"});
}

TEST(LocalStore, OneRequestAtATimeAndUnknownProductsFail) {
    Store s(freshDir("store_busy") / "account.json");
    s.sheetOpen();
    s.store->purchase("remove_ads");
    // The refusal comes without latency, unlike the answer for an unknown product further down,
    // which takes the full latency.
    s.wait(0.0);
    EXPECT_EQ(s.listener->take(), Calls{"failed remove_ads: another purchase is in progress"});
    EXPECT_TRUE(s.store->sheet().has_value()) << "the first request's sheet stays";
    s.store->tapCancel();
    s.wait(0.0);
    // Throws away the cancel answer so that the next check sees the "gold" request alone.
    s.listener->take();

    s.store->purchase("gold");
    s.wait(s.store->settings().latencySeconds);
    EXPECT_EQ(s.listener->take(), Calls{"failed gold: the store sells no product \"gold\""});
    EXPECT_FALSE(s.store->sheet().has_value());

    // Taps with no sheet up do nothing.
    s.store->tapBuy();
    s.store->tapCancel();
    s.store->tapRestore();
    s.wait(3600.0);
    EXPECT_TRUE(s.listener->take().empty());
}

TEST(LocalStore, AnAccountThatCannotBeReadIsKeptAsideAndAnUnwritableOneFailsThePurchase) {
    const auto dir = freshDir("store_bad_account");
    const auto account = dir / "account.json";
    // JSON cut off in the middle, as an interrupted write might leave it.
    writeText(account, "{\"version\": 1, \"purchases\": [");
    LogCapture log;
    Store s(account);
    s.store->restorePurchases();
    s.wait(s.store->settings().latencySeconds);
    s.dispatcher.drain();
    // The store starts with an empty account and does not refuse to work.
    EXPECT_EQ(s.listener->take(), Calls{"restored []"});
    bool keptAside = false;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        // The end of the name is not fixed, so the folder is searched by prefix; rfind with
        // position 0 matches just at the start. The content must be the damaged text unchanged, so
        // the player's data can still be recovered by hand.
        if (name.rfind("account.json.corrupt-", 0) == 0) {
            keptAside = readText(entry.path()) == "{\"version\": 1, \"purchases\": [";
        }
    }
    EXPECT_TRUE(keptAside);
    EXPECT_TRUE(log.contains("cannot be used (malformed JSON)"));

    // The account's folder is a file: nothing can be recorded, so nothing is sold.
    writeText(dir / "blocked", "x");
    Store blocked(dir / "blocked" / "account.json");
    // The sheet opens as usual, since the trouble shows only when Buy has to be recorded. The
    // purchase is then answered as failed, so the game never grants a product the account does not
    // hold.
    blocked.sheetOpen().store->tapBuy();
    blocked.wait(blocked.store->settings().latencySeconds);
    EXPECT_EQ(blocked.listener->take(),
              Calls{"failed remove_ads: the store could not record the purchase"});
}

TEST(LocalStore, AnswersReachTheGameOnTheMainThreadInOrder) {
    Store s(freshDir("store_hand_over") / "account.json", withOutcomes({PurchaseOutcome::Pending}));
    auto target = std::make_shared<StoreRecorder>();
    // Replaces the helper's own recorder with a wrapper that posts each answer to the dispatcher,
    // so s.listener gets nothing more in this test.
    s.store->setListener(onMainThread(target, s.dispatcher));
    s.sheetOpen().store->tapBuy();
    // One wait covers both the latency and the pending time, so two answers are queued before the
    // single drain and their order can be checked.
    s.wait(s.store->settings().latencySeconds + s.store->settings().pendingSeconds);
    EXPECT_TRUE(target->calls.empty()) << "nothing runs before the frame loop drains";
    s.dispatcher.drain();
    EXPECT_EQ(target->take(), (Calls{"pending remove_ads", "purchased remove_ads"}));
}

TEST(LocalStore, TheAccountLivesBesideTheDataFolderUnlessTheSettingsNameIt) {
    LocalStoreSettings settings;
    // The trailing slash must not count as a level of its own: the account belongs next to the
    // inner folder, not inside it.
    EXPECT_EQ(LocalStore::accountPathFor(settings, "/home/p/.local/share/inkpass/inkpass/"),
              fs::path("/home/p/.local/share/inkpass/local_store_account.json"));
    EXPECT_EQ(LocalStore::accountPathFor(settings, "/tmp/run/D1"),
              fs::path("/tmp/run/local_store_account.json"));
    // A path named in the settings wins, and the data folder then has no influence.
    settings.accountFile = "/srv/accounts/player.json";
    EXPECT_EQ(LocalStore::accountPathFor(settings, "/tmp/run/D1"),
              fs::path("/srv/accounts/player.json"));
}

TEST(LocalStore, SettingsSectionReadsOutcomesAsOneNameOrAList) {
    const auto dir = freshDir("store_settings");
    writeText(dir / "one.json", R"({"localStore": {"outcome": "never_answers", "priceText": "¥6",
        "latencySeconds": 0, "pendingSeconds": 10, "accountFile": "/tmp/a.json"}})");
    const auto one = SdkSettings::load((dir / "one.json").string());
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(one->localStore.outcomeOf(0), PurchaseOutcome::NeverAnswers);
    EXPECT_EQ(one->localStore.priceText, "¥6");
    // The section does not mention the title, so the default has to survive the load.
    EXPECT_EQ(one->localStore.title, "Remove ads");
    // Zero is a valid latency and must not be taken for a missing value.
    EXPECT_EQ(one->localStore.latencySeconds, 0.0);
    EXPECT_EQ(one->localStore.pendingSeconds, 10.0);
    EXPECT_EQ(one->localStore.accountFile, "/tmp/a.json");

    writeText(dir / "list.json",
              R"({"localStore": {"outcome": ["cancelled", "failed", "pending"]}})");
    const auto list = SdkSettings::load((dir / "list.json").string());
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->localStore.outcomeOf(0), PurchaseOutcome::Cancelled);
    EXPECT_EQ(list->localStore.outcomeOf(1), PurchaseOutcome::Failed);
    EXPECT_EQ(list->localStore.outcomeOf(2), PurchaseOutcome::Pending);
    // With three entries, index 9 lies past the end and yields the last one, pending, rather than
    // starting over.
    EXPECT_EQ(list->localStore.outcomeOf(9), PurchaseOutcome::Pending) << "the last repeats";

    // An unknown name, an empty list, a list with a number in it and an empty product id each
    // reject the settings as a whole, with no fallback to defaults.
    for (const char* bad :
         {R"({"localStore": {"outcome": "refund"}})", R"({"localStore": {"outcome": []}})",
          R"({"localStore": {"outcome": ["purchased", 3]}})",
          R"({"localStore": {"productId": ""}})"}) {
        // A new capture for each text, so a message from an earlier one cannot satisfy the check.
        LogCapture log;
        EXPECT_FALSE(SdkSettings::parse(bad, "bad.json").has_value()) << bad;
        EXPECT_TRUE(log.contains("bad.json: \"localStore."));
    }
}
