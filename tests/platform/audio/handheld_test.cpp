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
    Handheld::setVibrationHandler([&] { ++shakes; });
    Handheld::vibrate();
    Handheld::vibrate();
    Handheld::setVibrationHandler(nullptr);
    Handheld::vibrate();
    Trace::close();
    EXPECT_EQ(shakes, 2);
    int lines = 0;
    std::ifstream in(tracePath);
    for (std::string line; std::getline(in, line);) {
        EXPECT_NE(line.find("\"kind\":\"vibrate\""), std::string::npos) << line;
        ++lines;
    }
    EXPECT_EQ(lines, 3);
}

TEST(Handheld, AThrowingHandlerIsLoggedAndVibrateReturns) {
    Handheld::setVibrationHandler([] { throw std::runtime_error("view is gone"); });
    LogCapture log;
    EXPECT_NO_THROW(Handheld::vibrate());
    EXPECT_TRUE(log.contains("view is gone"));
    Handheld::setVibrationHandler(nullptr);
}
