// The tools' showcase, as someone tries it: the inkpass program on Scenes/Tools, headless.
#include "platform/render/texture.h"
#include "support/run_inkpass.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using platform::Color32;

struct Shot {
    std::shared_ptr<platform::Texture2D> picture;
    std::string output;
};

Shot run(const std::string& name, int frames, const std::string& more = "") {
    const auto dir = testsupport::freshDir("e2e", "showcase_" + name);
    const std::string png = (dir / "shot.png").string();
    const auto result = testsupport::runInkpass(
        "--scene Scenes/Tools --headless --fixed-dt 0.0166667 --frames " + std::to_string(frames) +
        " --screenshot " + png + " --data-dir " + (dir / "data").string() + more);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return {platform::Texture2D::loadPng(png), result.output};
}

bool near(Color32 a, Color32 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

const Color32 kLineRed{217, 26, 26, 255};

TEST(ShowcaseRun, ThePixelLineIsHalfDrawnAtHalfItsTimeAndWhollyAfter) {
    const Shot half = run("half", 91); // 1.5 s of the line's 3
    const Shot full = run("full", 200);
    ASSERT_NE(half.picture, nullptr);
    ASSERT_NE(full.picture, nullptr);
    EXPECT_EQ(half.output.find("error"), std::string::npos) << half.output;
    // A texel is a window pixel from (10, 730). The polyline's second segment, x = 60 going
    // up, is drawn by halfway; its sixth, from (150, 80) to (230, 140), only at the end.
    EXPECT_EQ(half.picture->getPixel(70, 800), kLineRed);
    EXPECT_EQ(full.picture->getPixel(70, 800), kLineRed);
    EXPECT_NE(half.picture->getPixel(200, 840), kLineRed);
    EXPECT_EQ(full.picture->getPixel(200, 840), kLineRed);
    // The base line through the middle (y = 80) comes first.
    EXPECT_EQ(half.picture->getPixel(20, 810), (Color32{26, 26, 26, 255}));
}

TEST(ShowcaseRun, ASafeAreaTopInsetMovesTheHeaderDownAndLeavesTheRest) {
    const Shot plain = run("plain", 30);
    const Shot notch = run("notch", 30, " --safe-area 80,0,0,0");
    ASSERT_NE(plain.picture, nullptr);
    ASSERT_NE(notch.picture, nullptr);
    // The header's plain stretch (between the title and the button), 80 pixels lower.
    EXPECT_TRUE(near(notch.picture->getPixel(340, 855), plain.picture->getPixel(340, 935), 12));
    EXPECT_FALSE(near(notch.picture->getPixel(340, 855), plain.picture->getPixel(340, 855), 12));
    // Below the header's new place nothing changed.
    for (int y = 0; y < 820; y += 13) {
        for (int x = 0; x < 540; x += 11) {
            ASSERT_EQ(notch.picture->getPixel(x, y), plain.picture->getPixel(x, y))
                << x << ", " << y;
        }
    }
}

} // namespace
