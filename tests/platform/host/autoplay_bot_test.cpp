// The autoplay bot leads on through the control that came with the pass, never through an ad
// that happened to appear in the same frame.

#include "platform/core/core.h"
#include "platform/host/autoplay_bot.h"
#include "platform/input/input.h"
#include "platform/runtime/runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr float kFrame = 1.0F / 60.0F;

// A rectangle in window pixels with y measured down from the top, while touch positions count up
// from the bottom. The last assertions convert between the two.
Trace::Fields box(float x, float y, float w, float h) {
    return {{"x", x}, {"y", y}, {"w", w}, {"h", h}};
}

// Merges the rectangle into the record, so one flat entry holds op, path, x, y, w and h.
void shown(const std::string& path, const Trace::Fields& at) {
    Trace::Fields line{{"op", "shown"}, {"path", path}};
    line.update(at);
    Trace::write("ui", line);
}

// Notes where each touch starts. The hook captures this, so the object must stay in place while
// the connection lives.
struct Taps {
    std::vector<Vector2> began; // window pixels, origin bottom left
    Connection hook;
    explicit Taps(Engine& engine) {
        hook = engine.addHook(FramePhase::AfterUpdate, [this] {
            for (int i = 0; i < Input::touchCount(); ++i) {
                if (Input::getTouch(i).phase == TouchPhase::Began) {
                    began.push_back(Input::getTouch(i).position);
                }
            }
        });
    }
};

} // namespace

TEST(AutoplayBot, LeadsOnThroughTheGamesControlWhenAnAdAppearsInTheFrameOfThePass) {
    RuntimeOptions options;
    options.width = 540;
    options.height = 960;
    options.quiet = true;
    Runtime runtime(options);
    Engine& engine = runtime.engine();

    AutoplayConfig config;
    config.levels = 2;
    config.passMessage = "Pass";
    config.failMessage = "Fail";
    config.settleSeconds = 0.1F;
    config.adRoot = "Ads";
    AutoplayBot bot(engine, config);
    Taps taps(engine);

    Trace::write(
        "level",
        {{"set", 1},
         {"answers", {box(100, 400, 40, 40), box(250, 400, 40, 40), box(400, 400, 40, 40)}}});
    // At most 200 frames, about 3.3 s of engine time, so a bot that does not tap fails the
    // assertion instead of hanging the test.
    for (int i = 0; i < 200 && taps.began.empty(); ++i) {
        engine.tick(kFrame);
    }
    ASSERT_EQ(taps.began.size(), 1U) << "the stroke began";
    // Wait until the stroke has lifted, so that the next touch to begin is a new one.
    for (int i = 0; i < 200 && Input::touchCount() > 0; ++i) {
        engine.tick(kFrame);
    }

    // The pass, the game's next-level control and a banner (sorted before it by path) together.
    Trace::write("msg", {{"id", 1}, {"name", "Pass"}, {"args", Trace::Fields::array()}});
    shown("Ads/Banner", box(0, 860, 540, 100));
    shown("Game/Next", box(220, 700, 100, 60));
    taps.began.clear();
    for (int i = 0; i < 100 && taps.began.empty(); ++i) {
        engine.tick(kFrame);
    }
    ASSERT_EQ(taps.began.size(), 1U) << "the bot led on";
    // The x cannot tell the two apart: both centres lie at 270. The y can: the control's centre is
    // 700 + 30 = 730 from the top, so 230 from the bottom, while the banner's 910 would give 50.
    EXPECT_FLOAT_EQ(taps.began[0].x, 270.0F);
    EXPECT_FLOAT_EQ(taps.began[0].y, 960.0F - 730.0F) << "the next-level control, not the banner";
    EXPECT_FALSE(bot.failed());
}
