/*
 * Exercises a message centre in which one static table maps an event id to a chain of listeners,
 * and each id accepts a single signature at a time. Tests register callbacks, broadcast, and read
 * from a shared journal who ran, in what order and with which arguments. A table of misuse cases
 * pins the type and text of each error and shows that a failed call leaves the table's shape
 * alone. Other tests cover changes made during a broadcast, listeners that throw or are destroyed,
 * and the trace file. The table outlives a test, so the fixtures clear it before and after.
 */
#include "framework/msg_center.h"
#include "platform/core/core.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

using namespace inkpass;
using MET = MessageEventType;
using Journal = std::vector<std::string>;

namespace {

// Each method appends its name, and its argument if it has one, to a journal owned by the test.
// Several listeners share one journal, so the entries also show the order of the calls.
struct Listener {
    std::string name;
    Journal* journal = nullptr;
    void none() { journal->push_back(name); }
    void withInt(int value) { journal->push_back(name + ":" + std::to_string(value)); }
    void withText(std::string value) { journal->push_back(name + ":" + value); }
};

struct Messages : ::testing::Test {
    // Declared before a and b, which take its address when they are initialised.
    Journal journal;
    Listener a{"a", &journal};
    Listener b{"b", &journal};
    void SetUp() override { MessengerInternal::eventTable().clear(); }
    // The callbacks in the table point at a and b, which end with the fixture; clearing here keeps
    // a later test from broadcasting to them.
    void TearDown() override { MessengerInternal::eventTable().clear(); }
};

// The table as ids with their listener counts, to show that a failed call changed nothing.
std::vector<std::pair<int, bool>> tableShape() {
    std::vector<std::pair<int, bool>> shape;
    for (const auto& [id, chain] : MessengerInternal::eventTable()) {
        // The flag is true only for a chain with listeners. An id entered without a chain shows as
        // false, and a second listener on the same id does not change the result.
        shape.emplace_back(static_cast<int>(id), chain != nullptr && !chain->empty());
    }
    return shape;
}

} // namespace

TEST(MessageEventType, IdsNamesAndNumbers) {
    // The numbers form three runs, from 50000, 60000 and 70000. MessageTypeCount is simply the
    // value after ShowText1, 70004, and not the number of ids.
    const std::vector<std::pair<MET, int>> ids = {
        {MET::GameMainClickLightTipBtn, 50000},
        {MET::GameMainClickLightTipBtnReturn, 50001},
        {MET::GameMainClickNextLevelBtn, 50002},
        {MET::GameMainClickNextLevelBtnReturn, 50003},
        {MET::GameMainClickWatchVedioBrush, 50004},
        {MET::GameMainClickWatchVedioBrushReturn, 50005},
        {MET::GameMainClickWatchVedioColor, 50006},
        {MET::GameMainClickWatchVedioColorReturn, 50007},
        {MET::GameMainWatchVideoNoReward, 50008},
        {MET::GameStartSendToAD, 60000},
        {MET::GameMainJoinNewLevel, 60001},
        {MET::GameMainDrawLineFail, 60002},
        {MET::GameMainDrawLIneComplete, 60003},
        {MET::GameMainPassLevel, 60004},
        {MET::GamePassLevelSetCount, 60005},
        {MET::GamePassLevelSetCountReturn, 60006},
        {MET::GameAdsRemoved, 60007},
        {MET::ADVideoPlayFail, 70000},
        {MET::ADInsterstitialPlayFail, 70001},
        {MET::ShowText, 70002},
        {MET::ShowText1, 70003},
        {MET::MessageTypeCount, 70004},
    };
    // Matched to ids by position, so a new id needs its name at the same index in this list.
    const std::vector<std::string> names = {
        "GameMainClickLightTipBtn",
        "GameMainClickLightTipBtnReturn",
        "GameMainClickNextLevelBtn",
        "GameMainClickNextLevelBtnReturn",
        "GameMainClickWatchVedioBrush",
        "GameMainClickWatchVedioBrushReturn",
        "GameMainClickWatchVedioColor",
        "GameMainClickWatchVedioColorReturn",
        "GameMainWatchVideoNoReward",
        "GameStartSendToAD",
        "GameMainJoinNewLevel",
        "GameMainDrawLineFail",
        "GameMainDrawLIneComplete",
        "GameMainPassLevel",
        "GamePassLevelSetCount",
        "GamePassLevelSetCountReturn",
        "GameAdsRemoved",
        "ADVideoPlayFail",
        "ADInsterstitialPlayFail",
        "ShowText",
        "ShowText1",
        "MessageTypeCount",
    };
    // The loop reads both lists with one index; a shorter list of names would be read past its
    // end.
    ASSERT_EQ(ids.size(), names.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(static_cast<int>(ids[i].first), ids[i].second) << names[i];
        EXPECT_EQ(MessageEventTypeText(ids[i].first), names[i]);
    }
    // An id without a name falls back to its decimal digits in the text form, while the name
    // lookup itself returns null. Callers of the lookup have to handle that null.
    EXPECT_EQ(MessageEventTypeText(static_cast<MET>(12345)), "12345");
    EXPECT_EQ(MessageEventTypeName(static_cast<MET>(50009)), nullptr);
    static_assert(sizeof(MET) == 4 && sizeof(MessengerMode) == 1);
    EXPECT_EQ(static_cast<int>(MessengerMode::DONT_REQUIRE_LISTENER), 0);
    EXPECT_EQ(static_cast<int>(MessengerMode::REQUIRE_LISTENER), 1);
    EXPECT_EQ(MessengerInternal::DEFAULT_MODE, MessengerMode::DONT_REQUIRE_LISTENER);
}

// Each row sets the table up, makes one wrong call and names the error it must raise.
enum class Raised { Plain, Broadcast, Listener };
// One row of the misuse table. The functions get the listener as an argument because it is local
// to the test body and does not exist yet when the rows are built.
struct MisuseCase {
    const char* label;
    std::function<void(Listener&)> setup;
    std::function<void(Listener&)> call;
    Raised kind;
    std::string message;
};

class Misuse : public ::testing::TestWithParam<MisuseCase> {
protected:
    // Clears the table itself because this fixture does not derive from Messages.
    void SetUp() override { MessengerInternal::eventTable().clear(); }
    void TearDown() override { MessengerInternal::eventTable().clear(); }
};

TEST_P(Misuse, RaisesTheExactErrorAndLeavesTheTableAsItWas) {
    const MisuseCase& row = GetParam();
    Journal journal;
    Listener listener{"l", &journal};
    row.setup(listener);
    // Taken after the setup, so the comparison at the end covers only the effect of the wrong
    // call.
    const auto before = tableShape();
    try {
        row.call(listener);
        // FAIL returns from the test body, so the checks after the catch are skipped when nothing
        // was raised.
        FAIL() << row.label << ": nothing raised";
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()), row.message) << row.label;
        // On a reference to a polymorphic type, typeid gives the type of the thrown object itself.
        // The match is therefore exact: a class derived from runtime_error does not pass for
        // Plain.
        const std::type_info& type = typeid(error);
        switch (row.kind) {
        case Raised::Plain:
            EXPECT_EQ(type, typeid(std::runtime_error)) << row.label;
            break;
        case Raised::Broadcast:
            EXPECT_EQ(type, typeid(MessengerInternal::BroadcastException)) << row.label;
            break;
        case Raised::Listener:
            EXPECT_EQ(type, typeid(MessengerInternal::ListenerException)) << row.label;
            break;
        }
    }
    EXPECT_EQ(tableShape(), before) << row.label;
    // Even where a chain is registered, the mismatch has to be noticed before any listener is
    // called.
    EXPECT_TRUE(journal.empty()) << row.label;
}

// The rows take adding, removing and broadcasting in turn. Each message is compared as a whole, so
// rewording an error in the message centre means changing its row here.
INSTANTIATE_TEST_SUITE_P(
    Errors, Misuse,
    ::testing::Values(
        MisuseCase{
            "add of another signature",
            [](Listener& l) {
                MsgCenter<>::AddListener(MET::GameMainJoinNewLevel, {&l, &Listener::none});
            },
            [](Listener& l) {
                // The id already belongs to the no-argument signature, so the int callback is
                // refused and the text names both types, the present one first.
                MsgCenter<int>::AddListener(MET::GameMainJoinNewLevel, {&l, &Listener::withInt});
            },
            Raised::Plain,
            "尝试为事件GameMainJoinNewLevel添加不同类型的委托，当前事件所对应的委托是inkpass::"
            "Callback<>,"
            "要添加的委托的类型为inkpass::Callback<int>"},
        MisuseCase{
            "remove from an id without entry", [](Listener&) {},
            [](Listener& l) {
                MsgCenter<>::RemoveListener(MET::GameMainPassLevel, {&l, &Listener::none});
            },
            Raised::Listener,
            "正在尝试删除类型GameMainPassLevel的侦听器，但MessageEventType中没有此事件类型。"},
        MisuseCase{"remove from an entry without chain",
                   [](Listener& l) {
                       // This is only the first step of an add: it enters the id but attaches no
                       // chain. That gives the state the next call needs, an id that is present
                       // with nothing to remove.
                       MessengerInternal::OnListenerAdding(MET::ShowText,
                                                           Callback<>(&l, &Listener::none));
                   },
                   [](Listener& l) {
                       MsgCenter<>::RemoveListener(MET::ShowText, {&l, &Listener::none});
                   },
                   Raised::Listener, "正在尝试删除事件类型为ShowText的侦听器，但当前侦听器为空。"},
        MisuseCase{"remove of another signature",
                   [](Listener& l) {
                       MsgCenter<int>::AddListener(MET::GameMainClickNextLevelBtn,
                                                   {&l, &Listener::withInt});
                   },
                   [](Listener& l) {
                       // The entry exists and has a chain, but for int and not for string, so this
                       // fails on the type and not on a missing id. The expected text calls both
                       // types plain Callback, without their arguments.
                       MsgCenter<std::string>::RemoveListener(MET::GameMainClickNextLevelBtn,
                                                              {&l, &Listener::withText});
                   },
                   Raised::Listener,
                   "正在尝试删除的函数类型与监听事件类型GameMainClickNextLevelBtn不一致。当前监听事"
                   "件的类型为"
                   "Callback，正在删除的函数的类型为Callback"},
        MisuseCase{"required listener missing", [](Listener&) {},
                   [](Listener&) {
                       // The mode makes the difference: with the default mode the same broadcast
                       // to an id without listeners returns quietly.
                       MsgCenter<>::Broadcast(MET::ADVideoPlayFail,
                                              MessengerMode::REQUIRE_LISTENER);
                   },
                   Raised::Broadcast, "正在广播消息ADVideoPlayFail，但找不到监听函数。"},
        MisuseCase{"required listener missing, id without a name", [](Listener&) {},
                   [](Listener&) {
                       // The cast makes an id that has no name, so the error text has to show the
                       // digits 424242.
                       MsgCenter<int>::Broadcast(static_cast<MET>(424242), 1,
                                                 MessengerMode::REQUIRE_LISTENER);
                   },
                   Raised::Broadcast, "正在广播消息424242，但找不到监听函数。"},
        MisuseCase{
            "no-argument broadcast to a chain of one int",
            [](Listener& l) {
                // A no-argument broadcast reports a wrong chain type as a plain runtime_error with
                // its own wording; the next row makes the opposite mistake and gets a
                // BroadcastException.
                MsgCenter<int>::AddListener(MET::GameMainJoinNewLevel, {&l, &Listener::withInt});
            },
            [](Listener&) { MsgCenter<>::Broadcast(MET::GameMainJoinNewLevel); }, Raised::Plain,
            "广播事件错误：事件GameMainJoinNewLevel对应委托具有不同的类型"},
        MisuseCase{"one-int broadcast to a no-argument chain",
                   [](Listener& l) {
                       MsgCenter<>::AddListener(MET::GameMainPassLevel, {&l, &Listener::none});
                   },
                   [](Listener&) { MsgCenter<int>::Broadcast(MET::GameMainPassLevel, 3); },
                   Raised::Broadcast,
                   "广播消息GameMainPassLevel，但监听函数的类型与广播消息类型不同。"},
        MisuseCase{
            "same arity, other argument type",
            [](Listener& l) {
                MsgCenter<int>::AddListener(MET::GameMainJoinNewLevel, {&l, &Listener::withInt});
            },
            [](Listener&) {
                // A listener is there, so the required mode is satisfied and the error is about
                // the type: one argument on both sides, but string against int.
                MsgCenter<std::string>::Broadcast(MET::GameMainJoinNewLevel, "x",
                                                  MessengerMode::REQUIRE_LISTENER);
            },
            Raised::Broadcast,
            "广播消息GameMainJoinNewLevel，但监听函数的类型与广播消息类型不同。"},
        MisuseCase{"broadcast to an entry without chain",
                   [](Listener& l) {
                       // The callback has the very signature that is broadcast, so the error can
                       // come only from the missing chain. It is raised even in the default mode,
                       // whereas an id that is absent from the table is ignored.
                       MessengerInternal::OnListenerAdding(MET::ShowText1,
                                                           Callback<int>(&l, &Listener::withInt));
                   },
                   [](Listener&) { MsgCenter<int>::Broadcast(MET::ShowText1, 1); },
                   Raised::Broadcast, "广播消息ShowText1，但监听函数的类型与广播消息类型不同。"}));

TEST_F(Messages, ABroadcastNobodyListensToDoesNothing) {
    EXPECT_NO_THROW(MsgCenter<>::Broadcast(MET::GameMainPassLevel));
    EXPECT_NO_THROW(MsgCenter<int>::Broadcast(MET::GameMainJoinNewLevel, 4));
    // Broadcasting must not enter the id as a side effect, since an entry without a chain would
    // make the next broadcast fail.
    EXPECT_TRUE(MessengerInternal::eventTable().empty());
}

TEST_F(Messages, ListenersRunInRegistrationOrderAndTwiceWhenAddedTwice) {
    MsgCenter<int>::AddListener(MET::GameMainJoinNewLevel, {&a, &Listener::withInt});
    MsgCenter<int>::AddListener(MET::GameMainJoinNewLevel, {&b, &Listener::withInt});
    // A chain does not filter duplicates: the second registration of a is a separate link and gets
    // its own call.
    MsgCenter<int>::AddListener(MET::GameMainJoinNewLevel, {&a, &Listener::withInt});
    MsgCenter<int>::Broadcast(MET::GameMainJoinNewLevel, 7);
    EXPECT_EQ(journal, (Journal{"a:7", "b:7", "a:7"}));

    // One removal takes the last registration of a away.
    journal.clear();
    // The chain is a, b, a. Removing its last match leaves a, b; removing the first would leave b,
    // a and change the order checked below.
    MsgCenter<int>::RemoveListener(MET::GameMainJoinNewLevel, {&a, &Listener::withInt});
    MsgCenter<int>::Broadcast(MET::GameMainJoinNewLevel, 8);
    EXPECT_EQ(journal, (Journal{"a:8", "b:8"}));
}

TEST_F(Messages, ListenersAreEqualOnlyWithTheSameTargetAndFunction) {
    Listener other{"a", &journal}; // same name, another object
    MsgCenter<>::AddListener(MET::GameMainDrawLineFail, {&a, &Listener::none});
    // Neither this nor the next call matches a link, yet neither throws: with a chain of the right
    // signature present, removing an unknown listener does nothing.
    MsgCenter<>::RemoveListener(MET::GameMainDrawLineFail, {&other, &Listener::none});
    MsgCenter<>::RemoveListener(MET::GameMainDrawLineFail, {&b, &Listener::none});
    MsgCenter<>::Broadcast(MET::GameMainDrawLineFail);
    EXPECT_EQ(journal, (Journal{"a"}));

    // Two callbacks built separately compare equal by object and member function, which is what
    // lets a caller remove a listener with a freshly built one.
    EXPECT_TRUE(Callback<>(&a, &Listener::none) == Callback<>(&a, &Listener::none));
    EXPECT_FALSE(Callback<>(&a, &Listener::none) == Callback<>(&other, &Listener::none));
}

TEST_F(Messages, RemovingTheOnlyListenerDeletesTheEntry) {
    MsgCenter<>::AddListener(MET::GameMainDrawLIneComplete, {&a, &Listener::none});
    MsgCenter<>::RemoveListener(MET::GameMainDrawLIneComplete, {&a, &Listener::none});
    EXPECT_FALSE(MessengerInternal::eventTable().contains(MET::GameMainDrawLIneComplete));
    // A second removal throws because the id itself is gone, unlike an unknown listener in a chain
    // that still exists.
    EXPECT_THROW(MsgCenter<>::RemoveListener(MET::GameMainDrawLIneComplete, {&a, &Listener::none}),
                 MessengerInternal::ListenerException);
    // With the entry gone, another signature may take the id.
    MsgCenter<int>::AddListener(MET::GameMainDrawLIneComplete, {&a, &Listener::withInt});
    MsgCenter<int>::Broadcast(MET::GameMainDrawLIneComplete, 1);
    EXPECT_EQ(journal, (Journal{"a:1"}));
}

TEST_F(Messages, AFailedAddKeepsTheChainThatWasThere) {
    MsgCenter<>::AddListener(MET::GameMainPassLevel, {&a, &Listener::none});
    EXPECT_THROW(MsgCenter<int>::AddListener(MET::GameMainPassLevel, {&b, &Listener::withInt}),
                 std::runtime_error);
    // The int broadcast is still refused, which shows that the failed add did not switch the id to
    // the other signature.
    EXPECT_THROW(MsgCenter<int>::Broadcast(MET::GameMainPassLevel, 1),
                 MessengerInternal::BroadcastException);
    MsgCenter<>::Broadcast(MET::GameMainPassLevel);
    EXPECT_EQ(journal, (Journal{"a"}));
}

namespace {

// Removes itself, and adds `late`, from inside the broadcast.
struct SelfRemover {
    Journal* journal;
    Listener* late;
    // Because it removes itself first, it runs in one broadcast only and therefore adds late only
    // once.
    void run() {
        journal->push_back("self");
        MsgCenter<>::RemoveListener(MET::GamePassLevelSetCountReturn, {this, &SelfRemover::run});
        MsgCenter<>::AddListener(MET::GamePassLevelSetCountReturn, {late, &Listener::none});
    }
};

struct Thrower {
    // Throws a logic_error, a different branch of the standard exceptions from the runtime_error
    // that the message centre raises, so the two cannot be confused.
    void run() { throw std::logic_error("listener failed"); }
};

} // namespace

TEST_F(Messages, ChangesMadeDuringABroadcastTakeEffectFromTheNextOne) {
    SelfRemover remover{&journal, &b};
    MsgCenter<>::AddListener(MET::GamePassLevelSetCountReturn, {&remover, &SelfRemover::run});
    MsgCenter<>::AddListener(MET::GamePassLevelSetCountReturn, {&a, &Listener::none});
    // The broadcast works on the chain as it stood at the start, self and a. Meanwhile the table
    // moves from self, a to a and then to a, b, so b is first heard in the second broadcast.
    MsgCenter<>::Broadcast(MET::GamePassLevelSetCountReturn);
    EXPECT_EQ(journal, (Journal{"self", "a"}));
    journal.clear();
    MsgCenter<>::Broadcast(MET::GamePassLevelSetCountReturn);
    EXPECT_EQ(journal, (Journal{"a", "b"}));
}

TEST_F(Messages, AListenerRemovedByAnEarlierOneStillHearsThisBroadcastButNotTheNext) {
    struct Remover {
        Journal* journal;
        Listener* later;
        void run() {
            journal->push_back("remover");
            // b stands after this listener in the chain, so it has not run yet when it is removed.
            MsgCenter<>::RemoveListener(MET::ShowText, {later, &Listener::none});
        }
    } remover{&journal, &b};
    // Has to be registered before b, or b would already have run by the time it is removed.
    MsgCenter<>::AddListener(MET::ShowText, {&remover, &Remover::run});
    MsgCenter<>::AddListener(MET::ShowText, {&b, &Listener::none});
    MsgCenter<>::Broadcast(MET::ShowText);
    EXPECT_EQ(journal, (Journal{"remover", "b"}));
    journal.clear();
    MsgCenter<>::Broadcast(MET::ShowText);
    EXPECT_EQ(journal, (Journal{"remover"}));
}

TEST_F(Messages, AListenerThatRemovesTheLastEntryFinishesTheBroadcastSafely) {
    struct Last {
        Journal* journal;
        void run() {
            // Registered twice, it removes one link on each call: the first leaves one, the second
            // empties the chain and deletes the entry while the broadcast is still running.
            // Writing to the journal afterwards shows that the method still completes.
            MsgCenter<>::RemoveListener(MET::ShowText, {this, &Last::run});
            journal->push_back("last");
        }
    } last{&journal};
    MsgCenter<>::AddListener(MET::ShowText, {&last, &Last::run});
    MsgCenter<>::AddListener(MET::ShowText, {&last, &Last::run});
    MsgCenter<>::Broadcast(MET::ShowText);
    EXPECT_EQ(journal, (Journal{"last", "last"}));
    EXPECT_FALSE(MessengerInternal::eventTable().contains(MET::ShowText));
}

TEST_F(Messages, AnErrorInAListenerStopsTheBroadcastAndReachesTheCaller) {
    Thrower thrower;
    MsgCenter<>::AddListener(MET::GameStartSendToAD, {&thrower, &Thrower::run});
    MsgCenter<>::AddListener(MET::GameStartSendToAD, {&a, &Listener::none});
    EXPECT_THROW(MsgCenter<>::Broadcast(MET::GameStartSendToAD), std::logic_error);
    // a comes after the thrower in the chain, so an empty journal shows that the broadcast ended
    // at the exception.
    EXPECT_TRUE(journal.empty());
}

namespace {

void recordSix(int a, std::string b, double c, bool d, char e, long f);
// A free function has no object to hold the journal, so it reaches it through this pointer, which
// the test must set before it broadcasts.
Journal* sixJournal = nullptr;
void recordSix(int a, std::string b, double c, bool d, char e, long f) {
    // to_string prints a double with six decimals, so 3.5 becomes 3.500000, while the char is
    // appended as a letter. The six values join to 1two3.500000Tx6.
    sixJournal->push_back(std::to_string(a) + b + std::to_string(c) + (d ? "T" : "F") + e +
                          std::to_string(f));
}

} // namespace

TEST_F(Messages, SixArgumentsReachAFreeFunctionAndTheTraceInOrder) {
    sixJournal = &journal;
    std::filesystem::create_directories(INKPASS_TEST_TMP);
    const std::string path = std::string(INKPASS_TEST_TMP) + "/framework_msg_trace.jsonl";
    ASSERT_TRUE(platform::Trace::open(path));
    using Six = MsgCenter<int, std::string, double, bool, char, long>;
    Six::AddListener(MET::ShowText1, &recordSix);
    Six::Broadcast(MET::ShowText1, 1, "two", 3.5, true, 'x', 6L);
    // Nobody listens to this id, yet the broadcast has to appear in the trace as well.
    MsgCenter<int>::Broadcast(MET::GameMainJoinNewLevel, 1);
    // Closed before the file is read back, so that both lines are written out.
    platform::Trace::close();
    EXPECT_EQ(journal, (Journal{"1two3.500000Tx6"}));

    std::vector<platform::Trace::Fields> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        auto fields = platform::Trace::Fields::parse(line);
        // Lines of other kinds may stand in the trace and are passed over, so only the messages
        // count towards the two expected below.
        if (fields["kind"] == "msg") {
            // Frame and time lead every line; the rest is the message itself.
            fields.erase("f");
            fields.erase("t");
            lines.push_back(std::move(fields));
        }
    }
    ASSERT_EQ(lines.size(), 2U);
    // The trace writes the char as its number, 120 for x, although the listener received it as a
    // letter.
    EXPECT_EQ(lines[0]["args"].dump(), R"([1,"two",3.5,true,120,6])");
    // Comparing the dumped text also fixes the order of the fields: kind, id, name, args.
    EXPECT_EQ(lines[1].dump(),
              R"({"kind":"msg","id":60001,"name":"GameMainJoinNewLevel","args":[1]})");
}

namespace {
void twoInts(int, int) {}
} // namespace

TEST_F(Messages, AllAritiesShareOneTable) {
    // Each list of argument types is a class of its own, so a static table inside the template
    // would be separate for each. Equal addresses show that they all use the common one.
    EXPECT_EQ(&MsgCenter<>::eventTable(), &MessengerInternal::eventTable());
    using SixInts = MsgCenter<int, int, int, int, int, int>;
    EXPECT_EQ(&SixInts::eventTable(), &MessengerInternal::eventTable());
    MsgCenter<int, int>::AddListener(MET::ShowText, &twoInts);
    // Only because the table is shared can a no-argument add notice that the id is already taken
    // by a two-int chain.
    EXPECT_THROW(MsgCenter<>::AddListener(MET::ShowText, {&a, &Listener::none}),
                 std::runtime_error);
    EXPECT_THROW(MsgCenter<int>::Broadcast(MET::ShowText, 1),
                 MessengerInternal::BroadcastException);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_NO_THROW((MsgCenter<int, int>::Broadcast(MET::ShowText, 1, 2)));
}

namespace {

// A component and not a plain struct, so that its game object can be destroyed while the
// registration stays in the table.
class Target : public platform::Behaviour {
public:
    Journal* journal = nullptr;
    void onMessage() { journal->push_back(name()); }
};

} // namespace

TEST_F(Messages, AListenerOnADestroyedObjectIsSkippedWithOneWarning) {
    platform::Engine engine;
    // Quiet mode does not keep lines from LogCapture: the warning counted below is raised while it
    // is on.
    platform::Debug::setQuiet(true);
    platform::LogCapture log;
    auto& gone = platform::GameObject::create("gone").addComponent<Target>();
    auto& kept = platform::GameObject::create("kept").addComponent<Target>();
    gone.journal = kept.journal = &journal;
    MsgCenter<>::AddListener(MET::ADInsterstitialPlayFail, {&gone, &Target::onMessage});
    MsgCenter<>::AddListener(MET::ADInsterstitialPlayFail, {&kept, &Target::onMessage});
    // Built while the object is alive, since the reference must not be used once the object is
    // destroyed.
    const Callback<> goneListener(&gone, &Target::onMessage);
    platform::destroyImmediate(&gone.gameObject());
    MsgCenter<>::Broadcast(MET::ADInsterstitialPlayFail);
    platform::Debug::setQuiet(false);
    EXPECT_EQ(journal, (Journal{"kept"}));
    // The destroyed target costs one warning, and the broadcast goes on to the next listener
    // instead of stopping.
    EXPECT_EQ(log.count(platform::LogSeverity::Warning), 1);
    EXPECT_TRUE(log.contains("ADInsterstitialPlayFail"));
    // Called directly, the same callback throws; skipping with a warning is what the broadcast
    // adds.
    EXPECT_THROW(goneListener(), platform::NullReferenceError);
    // Removal by (object, function) still finds the registration of the destroyed object.
    MsgCenter<>::RemoveListener(MET::ADInsterstitialPlayFail, goneListener);
    journal.clear();
    MsgCenter<>::Broadcast(MET::ADInsterstitialPlayFail);
    EXPECT_EQ(journal, (Journal{"kept"}));
    // The count is still one after the second broadcast, so the dead registration was really
    // removed and not just skipped again.
    EXPECT_EQ(log.count(platform::LogSeverity::Warning), 1);
}
