/*
 * Drives the static Handheld entry points with host handlers held by Connection objects and checks
 * the effect through counters, a trace file and captured log lines. Each vibrate call leaves one
 * trace line, and the handler runs on top of that if one is set.
 */
#include "platform/audio/handheld.h"
#include "platform/core/debug_log.h"
#include "platform/core/trace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

using namespace platform;

TEST(Handheld, VibrateTracesAndRunsTheHostsHandlerOrNone) {
    const auto tracePath = std::filesystem::path(INKPASS_TEST_TMP) / "vibrate.jsonl";
    std::filesystem::create_directories(tracePath.parent_path());
    ASSERT_TRUE(Trace::open(tracePath.string()));
    int shakes = 0;
    int others = 0;
    Connection handler = Handheld::setVibrationHandler([&] { ++shakes; });
    Handheld::vibrate();
    Handheld::vibrate();
    handler.disconnect();
    Handheld::vibrate();
    {
        Connection older = Handheld::setVibrationHandler([&] { ++shakes; });
        Connection newer = Handheld::setVibrationHandler([&] { ++others; });
        older.disconnect(); // replaced already: the newer handler stays
        Handheld::vibrate();
    }
    Handheld::vibrate(); // the newer one went with its connection
    Trace::close();
    EXPECT_EQ(shakes, 2);
    EXPECT_EQ(others, 1);
    int lines = 0;
    std::ifstream in(tracePath);
    for (std::string line; std::getline(in, line);) {
        EXPECT_NE(line.find("\"kind\":\"vibrate\""), std::string::npos) << line;
        ++lines;
    }
    // Five vibrate calls were made: two with the first handler, one after its disconnect, one with
    // the newer handler and one with none. Tracing does not depend on a handler, so the file has
    // more lines than the three handler runs.
    EXPECT_EQ(lines, 5);
}

TEST(Handheld, AThrowingHandlerIsLoggedAndVibrateReturns) {
    const Connection handler =
        Handheld::setVibrationHandler([] { throw std::runtime_error("view is gone"); });
    LogCapture log;
    EXPECT_NO_THROW(Handheld::vibrate());
    EXPECT_TRUE(log.contains("view is gone"));
}
