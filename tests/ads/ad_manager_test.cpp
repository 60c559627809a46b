/*
 * Checks what the ad manager reports to the analytics and tracking services, using a shared
 * fixture that launches the manager and records the calls as lines of text. A test typically
 * launches, calls take() to drop the start-up calls, triggers a message or a direct report, and
 * compares the next take() with the exact lines expected. Because each take() must yield just the
 * calls since the previous one, leaving one out makes the following comparison fail. Level
 * numbers, log lines, listener removal and time spans are covered in the same way.
 */
#include "ads_fixture.h"
#include "framework/msg_center.h"

#include <deque>
#include <functional>

using inkpass::ADManager;
using inkpass::DataManager;
using inkpass::MessageEventType;
using inkpass::MsgCenter;
using platform::EventData;
using platform::PlayerPrefs;

using adstest::Ads;
using adstest::Journal;
using adstest::kAnalyticsAppId;
using adstest::kTrackingAppKey;

TEST(LevelText, PadsTheLevelNumberToFourCharacters) {
    // Zeros are added on the left until there are four characters, and longer text is left whole,
    // so 12345 stays "12345". The minus sign counts as a character and is not moved to the front:
    // "-5" has two characters and becomes "000-5".
    const std::pair<int, const char*> cases[] = {
        {0, "0000"},      {7, "0007"},   {42, "0042"}, {100, "0100"}, {999, "0999"}, {1000, "1000"},
        {12345, "12345"}, {-5, "000-5"}, {9, "0009"},  {10, "0010"},  {99, "0099"},
    };
    for (const auto& [level, text] : cases) {
        EXPECT_EQ(ADManager::levelToString0000(level), text) << level;
    }
}

TEST_F(Ads, StartUpStartsBothServicesWithTheConfiguredAccountsAndKeepsThemOutOfTheLog) {
    std::vector<std::string> permissions;
    // Permission requests are seen through the trace, so the observer has to be in place before
    // the launch.
    platform::Connection observer =
        platform::Trace::addObserver([&](const platform::Trace::Fields& line) {
            if (line.value("kind", "") == "permission") {
                permissions.push_back(line.value("name", ""));
            }
        });
    platform::LogCapture log;
    launch(true);
    // The observer writes to a local vector by reference, so it is disconnected as soon as the
    // launch is over.
    observer.disconnect();

    const std::vector<std::string> expectedPermissions = {
        "android.permission.INTERNET",
        "android.permission.ACCESS_NETWORK_STATE",
        "android.permission.ACCESS_WIFI_STATE",
        "android.permission.READ_PHONE_STATE",
        "android.permission.WRITE_EXTERNAL_STORAGE",
        "android.permission.READ_EXTERNAL_STORAGE",
    };
    // Compares whole vectors, so the order of the requests matters as well as their names.
    EXPECT_EQ(permissions, expectedPermissions);
    const Journal expectedCalls = {
        std::string("analytics.start ") + kAnalyticsAppId + " 1.4.2",
        "analytics.account device-a",
        std::string("tracking.init ") + kTrackingAppKey + " channelId",
        "tracking.register device-t",
        "tracking.login device-t",
    };
    EXPECT_EQ(take(), expectedCalls);

    // The debug lines in order, each also queued for the on-screen log.
    const std::vector<std::string> steps = {
        "ADManager 消息监听注册",
        "TalkingData SDK  init begin ",
        "TalkingData SDK  init completed ",
        "Tracking SDK  init begin ",
        "Tracking SDK  init completed ",
        "TopOn SDK  init begin ",
        "Developer init sdk",
        "TopOn SDK  init completed ",
    };
    // Walks the log once with a cursor into the expected steps. The cursor moves on only when the
    // current step is found, so other lines may come between steps but a step out of order stops
    // it. Every line is also searched for the four account identifiers, whichever step it belongs
    // to.
    std::size_t next = 0;
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find(kAnalyticsAppId), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(kTrackingAppKey), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(testsupport::kAdAppId), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(testsupport::kAdAppKey), std::string::npos) << line.text;
        if (next < steps.size() && line.text.find(steps[next]) != std::string::npos) {
            ++next;
        }
    }
    // The message is built only on failure, when next is still below the size, so indexing with it
    // stays within the vector.
    EXPECT_EQ(next, steps.size()) << "missing or out of order: " << steps[next];
    ASSERT_TRUE(data->logQueue);
    // Six of the eight steps reach the queue; the listener line and "Developer init sdk" appear in
    // the log alone.
    const std::deque<std::string> queued = {
        "TalkingData SDK  init begin ", "TalkingData SDK  init completed ",
        "Tracking SDK  init begin ",    "Tracking SDK  init completed ",
        "TopOn SDK  init begin ",       "TopOn SDK  init completed ",
    };
    EXPECT_EQ(*data->logQueue, queued);
}

// Launches four times in a row on the same saved data: once as a first start, once while still
// new, and twice after the player has moved on.
TEST_F(Ads, RegistersOnTheFirstLaunchOnlyAndLogsInOnceThePlayerIsNoLongerNew) {
    launch();
    Journal first = take();
    // Compares just the last two calls, because the analytics and tracking start-up calls come
    // before them.
    EXPECT_EQ(Journal(first.end() - 2, first.end()),
              (Journal{"tracking.register device-t", "tracking.login device-t"}));
    // The saved flag is what lets the later launches know that registration has been done.
    EXPECT_EQ(PlayerPrefs::getInt("registertackingio"), 1);

    launch(); // still new
    for (const std::string& call : take()) {
        EXPECT_EQ(call.find("tracking.register"), std::string::npos) << call;
        EXPECT_EQ(call.find("tracking.login"), std::string::npos) << call;
    }
    // Moving to level index 2 ends the player's time as new, which is what turns logging in back
    // on.
    data->SetPlayerCurrentLevel(2);

    // Two rounds show that the login is repeated at each launch and is not a one-off like the
    // registration.
    for (int later = 0; later < 2; ++later) {
        launch(); // no longer new
        Journal calls = take();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back(), "tracking.login device-t");
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "tracking.register device-t"), 0);
    }
}

TEST_F(Ads, DebugModeAddsAHeaderAndOneLinePerEntryToEachEvent) {
    ADManager& manager = launch(true);
    take();
    // The same event is sent with debug off and then on: the service call and the queue entry must
    // be identical, and only the log output may differ.
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug on" : "debug off");
        data->isDebug = debug;
        // Emptied on each pass so that the queue comparison sees this event's entry alone.
        data->logQueue->clear();
        platform::LogCapture log;
        // One text value and one integer: the text is quoted in the reported JSON and the integer
        // is not, and the entries keep the order given here.
        manager.talkingDataOnEvent("level", {{"0003", "enter"}, {"linetime", std::int64_t{5}}});

        EXPECT_EQ(take(), Journal{R"(level {"0003":"enter","linetime":5})"});
        EXPECT_EQ(*data->logQueue, std::deque<std::string>{"level"});
        std::vector<std::string> texts;
        for (const auto& line : log.lines()) {
            texts.push_back(line.text);
        }
        if (!debug) {
            EXPECT_TRUE(texts.empty());
            continue;
        }
        // One header plus one line for each of the two entries.
        ASSERT_EQ(texts.size(), 3U);
        EXPECT_NE(texts[0].find("<color=black> Debug|      Once TalkingData Event info out : "),
                  std::string::npos)
            << texts[0];
        EXPECT_NE(texts[1].find("level=> 0003:enter"), std::string::npos) << texts[1];
        EXPECT_NE(texts[2].find("level=> linetime:5"), std::string::npos) << texts[2];
    }
}

// The events carry level numbers that count from one, and they come from two sources. Messages
// without a payload use the current index plus one, so index 41 gives "0042". The two messages
// with an int report that number as it is: 3 gives "0003" although the index is 40, and 999 gives
// "0999".
TEST_F(Ads, GameFlowMessagesBecomeLevelEventsAndNumberedTrackingEvents) {
    struct Case {
        const char* name;
        int currentLevel;
        std::function<void()> send;
        Journal expected;
    };
    // Passing a level, moving to the next one and the three video requests each add a numbered
    // tracking event, event_1 to event_5. Entering a level and finishing or failing a stroke do
    // not, and the video requests send no level event.
    const Case cases[] = {
        {"new picture set entered",
         40,
         [] { MsgCenter<int>::Broadcast(MessageEventType::GameMainJoinNewLevel, 3); },
         {R"(level {"0003":"enter"})"}},
        {"stroke passed",
         41,
         [] { MsgCenter<>::Broadcast(MessageEventType::GameMainDrawLIneComplete); },
         {R"(level {"0042":"complete"})"}},
        {"stroke failed",
         6,
         [] { MsgCenter<>::Broadcast(MessageEventType::GameMainDrawLineFail); },
         {R"(level {"0007":"fail"})"}},
        {"level passed",
         99,
         [] { MsgCenter<>::Broadcast(MessageEventType::GameMainPassLevel); },
         {R"(level {"0100":"complete"})", "tracking.event event_1"}},
        {"next level",
         998,
         [] { MsgCenter<int>::Broadcast(MessageEventType::GameMainClickNextLevelBtn, 999); },
         {R"(level {"0999":"next"})", "tracking.event event_2"}},
        {"hint video asked for",
         3,
         [] { MsgCenter<>::Broadcast(MessageEventType::GameMainClickLightTipBtn); },
         {"tracking.event event_3"}},
        {"brush video asked for",
         3,
         [] { MsgCenter<>::Broadcast(MessageEventType::GameMainClickWatchVedioBrush); },
         {"tracking.event event_4"}},
        {"colour video asked for",
         3,
         [] { MsgCenter<>::Broadcast(MessageEventType::GameMainClickWatchVedioColor); },
         {"tracking.event event_5"}},
    };
    // One manager serves all the cases; take() after each message keeps their calls apart.
    launch();
    take();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before sending, because the level is read when the message is handled.
        data->CurrentLevel(c.currentLevel);
        c.send();
        EXPECT_EQ(take(), c.expected);
    }
}

TEST_F(Ads, EveryGameStartMessageIsReportedWithTheCurrentLevel) {
    // Whether a start counts is the sender's decision (a new player at the first level); the
    // report itself takes every message as it comes.
    struct Case {
        bool newPlayer;
        int level;
        const char* reported;
    };
    // Index 0 is reported as "0001" and index 5 as "0006", with the same event for new and
    // returning players.
    const Case cases[] = {{true, 0, R"(GameStart {"level":"0001"})"},
                          {false, 5, R"(GameStart {"level":"0006"})"}};
    launch();
    take();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.newPlayer ? "new" : "returning") + " player at index " +
                     std::to_string(c.level));
        data->isNewPlayer = c.newPlayer;
        data->CurrentLevel(c.level);
        MsgCenter<>::Broadcast(MessageEventType::GameStartSendToAD);
        EXPECT_EQ(take(), Journal{c.reported});
    }
}

TEST_F(Ads, APlayPeriodGoesToBothServicesAsWholeSeconds) {
    ADManager& manager = launch(true);
    take();
    // Drops the start-up lines so that the queue holds just what SetTimeLine adds.
    data->logQueue->clear();
    platform::LogCapture log;
    manager.SetTimeLine(42);
    EXPECT_EQ(take(), (Journal{R"(level {"linetime":42})", "tracking.duration 42"}));
    EXPECT_TRUE(log.contains("time: 42"));
    // The event's name is queued before the time line, so the analytics report comes first.
    EXPECT_EQ(*data->logQueue, (std::deque<std::string>{"level", "time: 42"}));
}

// The starting, failing and rewarded reports are tied to what the player asked for: a hint is
// "tips", a brush "pen" and a colour "color". Starts and rewards also add a "total" entry, while
// failures do not.
TEST_F(Ads, AdResultsAreReportedForTheRequestTheVideoServes) {
    struct Case {
        const char* name;
        MessageEventType request;
        std::function<void(ADManager&)> report;
        Journal expected;
    };
    const auto tips = MessageEventType::GameMainClickLightTipBtn;
    const auto brush = MessageEventType::GameMainClickWatchVedioBrush;
    const auto color = MessageEventType::GameMainClickWatchVedioColor;
    // Used as the value for "no request pending"; the manager is checked below to begin with it.
    const auto none = MessageEventType::MessageTypeCount;
    // Shared by four cases, so the differences in their expected calls come from the pending
    // request alone. Without a request, just the tracking call remains.
    auto start = [](ADManager& m) { m.RewardedVideoAdPlayStart("net", "ad-7"); };
    // A hint video's start is the one case that also sends a level event. Clicking a rewarded
    // video is reported to both services, clicking an interstitial to tracking only.
    const Case cases[] = {
        {"hint video starts",
         tips,
         start,
         {R"(AD {"tips":"play","total":"play"})", R"(level {"0005":"tips"})",
          "tracking.ad_show net ad-7 true"}},
        {"brush video starts",
         brush,
         start,
         {R"(AD {"pen":"play","total":"play"})", "tracking.ad_show net ad-7 true"}},
        {"colour video starts",
         color,
         start,
         {R"(AD {"color":"play","total":"play"})", "tracking.ad_show net ad-7 true"}},
        {"unrequested video starts", none, start, {"tracking.ad_show net ad-7 true"}},
        {"video clicked",
         tips,
         [](ADManager& m) { m.clickVideoAd("place-1", "net", "ad-7"); },
         {R"(AD {"click":"place-1"})", "tracking.ad_click net ad-7"}},
        {"hint video fails",
         tips,
         [](ADManager& m) { m.clickWatchVideoPlayFailByTips(); },
         {R"(AD {"tips":"fail"})"}},
        {"brush video fails",
         brush,
         [](ADManager& m) { m.clickWatchVideoPlayFailByBrush(); },
         {R"(AD {"pen":"fail"})"}},
        {"colour video fails",
         color,
         [](ADManager& m) { m.clickWatchVideoPlayFailByColor(); },
         {R"(AD {"color":"fail"})"}},
        {"hint earned",
         tips,
         [](ADManager& m) { m.clickLightTipBtnEnd(); },
         {R"(AD {"tips":"over","total":"over"})"}},
        {"brush earned",
         brush,
         [](ADManager& m) { m.clickWatchVideoGetBrushEnd(); },
         {R"(AD {"pen":"over","total":"over"})"}},
        {"colour earned",
         color,
         [](ADManager& m) { m.clickWatchVideoGetColorEnd(); },
         {R"(AD {"color":"over","total":"over"})"}},
        {"interstitial shown",
         none,
         [](ADManager& m) { m.InterstitialAdShow("place-2", "net", "ad-8"); },
         {R"(AD {"total":"interstitial"})", "tracking.ad_show net ad-8 true"}},
        {"interstitial clicked",
         none,
         [](ADManager& m) { m.InterstitialAdClick("place-2", "net", "ad-8"); },
         {"tracking.ad_click net ad-8"}},
    };
    ADManager& manager = launch();
    EXPECT_EQ(manager.currentMessageEventType, none);
    take();
    // Index 4 gives the "0005" in the hint video's level event.
    data->CurrentLevel(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set anew for each case, so that none depends on what an earlier report left behind.
        manager.currentMessageEventType = c.request;
        c.report(manager);
        EXPECT_EQ(take(), c.expected);
    }
}

TEST_F(Ads, DestroyingTheManagerRemovesItsListenersAndOneNeverStartedHasNoneToRemove) {
    ADManager& manager = launch();
    take();
    platform::destroy(&manager.gameObject());
    // The destruction takes effect with the frame, so the listeners are looked for after this
    // tick.
    engine->tick(0.02F);
    for (const auto id :
         {MessageEventType::GameStartSendToAD, MessageEventType::GameMainJoinNewLevel,
          MessageEventType::GameMainDrawLIneComplete, MessageEventType::GameMainDrawLineFail,
          MessageEventType::GameMainPassLevel, MessageEventType::GameMainClickNextLevelBtn,
          MessageEventType::GamePassLevelSetCount, MessageEventType::GameMainClickLightTipBtn,
          MessageEventType::GameMainClickWatchVedioBrush,
          MessageEventType::GameMainClickWatchVedioColor}) {
        // The id must be gone from the table, not merely lack this manager's entry, so the check
        // relies on nothing else in the fixture listening to these messages. It also includes ids
        // that are broadcast with an int.
        EXPECT_FALSE(MsgCenter<>::eventTable().contains(id)) << inkpass::MessageEventTypeText(id);
    }
    // A broadcast with nobody listening has to pass quietly and report nothing.
    MsgCenter<>::Broadcast(MessageEventType::GameMainDrawLineFail);
    EXPECT_TRUE(take().empty());

    platform::LogCapture log;
    // The launched manager is gone by now, so this asks for a new one, which has not yet had a
    // frame in which to start.
    ADManager* unstarted = ADManager::Instance();
    ASSERT_NE(unstarted, nullptr);
    // Immediate destruction leaves no frame in between, so the manager is torn down without ever
    // having registered a listener. That must cause neither an exception nor an error line.
    platform::destroyImmediate(&unstarted->gameObject());
    engine->tick(0.02F);
    EXPECT_EQ(log.count(platform::LogSeverity::Exception), 0);
    EXPECT_EQ(log.count(platform::LogSeverity::Error), 0);
    EXPECT_TRUE(take().empty()) << "destroyed before its first frame: nothing started";
}

TEST_F(Ads, AnActivePeriodIsRoundedToWholeSecondsHalvesToEven) {
    launch(true);
    take();
    const platform::DateTime from{2026, 12, 23, 14, 0, 0, 0};
    // 2.5 s and 3.5 s lie exactly halfway and go to the even neighbours 2 and 4; rounding halves
    // up would give 3 for the first. 3.499 s is below the half and gives 3, and an empty period is
    // still reported, as 0.
    for (const auto& [millis, seconds] :
         std::vector<std::pair<int, int>>{{2500, 2}, {3500, 4}, {3499, 3}, {0, 0}}) {
        platform::DateTime to = from;
        // Splits the milliseconds over two fields, so 3499 becomes second 3 and millisecond 499.
        // The date starts at second 0, so this holds for periods under a minute.
        to.second = millis / 1000;
        to.millisecond = millis % 1000;
        ADManager::ReportTimeLine(from, to);
        EXPECT_EQ(take(), (Journal{"level {\"linetime\":" + std::to_string(seconds) + "}",
                                   "tracking.duration " + std::to_string(seconds)}))
            << millis << " ms";
    }
}

// Covers both ways of giving a period: the seconds measured by DataManager since the enable, and a
// pair of wall-clock times.
TEST_F(Ads, AWallClockSteppedBackReportsTheTimeThatPassedNeverANegativeSpan) {
    launch(true);
    take();
    constexpr std::int64_t kNoon = 1798200000000; // 2026-12-25
    platform::Clock::setFixed(kNoon);
    data->TimeEnable(platform::Clock::localNow());
    // Five seconds really pass here, and this is the span that must be reported.
    platform::Clock::advance(5000);
    // Sets the wall clock to a day, 86400000 ms, before the present moment. Subtracting the enable
    // time from it would give almost minus one day, yet the expected report is still 5.
    platform::Clock::setFixed(kNoon + 5000 - 86400000); // the wall clock goes back a day
    ADManager::ReportTimeLine(data->SecondsSinceTimeEnable());
    EXPECT_EQ(take(), (Journal{"level {\"linetime\":5}", "tracking.duration 5"}));

    // A span measured by the wall clock alone is never reported below zero.
    platform::DateTime later{2026, 12, 25, 12, 0, 1, 0};
    // The end lies 23 h 59 min 56 s before the start, and the negative result is raised to 0.
    ADManager::ReportTimeLine(later, platform::DateTime{2026, 12, 24, 12, 0, 5, 0});
    EXPECT_EQ(take(), (Journal{"level {\"linetime\":0}", "tracking.duration 0"}));
    // The fixed time belongs to the clock shared by the whole process, so it is released here to
    // keep it from reaching later tests.
    platform::Clock::useSystemClock();
}
