// What ships for each level against what its SVG renders: the puzzle picture is the render's
// pixels, and the finished picture, stacked from the puzzle and its stroke at load, matches
// the render of both layers within rounding.
#include "platform/core/debug_log.h"
#include "platform/render/texture.h"
#include "platform/resources/resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct Difference {
    int largest = 0;
    long long channelsOff = 0;
};

Difference compare(const platform::Texture2D& a, const platform::Texture2D& b) {
    Difference d;
    const auto pa = a.pixels();
    const auto pb = b.pixels();
    for (std::size_t i = 0; i < pa.size(); ++i) {
        for (const auto& [x, y] : {std::pair{pa[i].r, pb[i].r}, std::pair{pa[i].g, pb[i].g},
                                   std::pair{pa[i].b, pb[i].b}, std::pair{pa[i].a, pb[i].a}}) {
            const int off = std::abs(int{x} - int{y});
            d.largest = std::max(d.largest, off);
            d.channelsOff += off > 0 ? 1 : 0;
        }
    }
    return d;
}

} // namespace

TEST(LevelPictures, WhatShipsShowsWhatTheSourceRendersWithinRounding) {
    // The build keeps the full renders beside the asset root, in its work folder.
    const fs::path work = fs::path(INKPASS_TEST_ASSETS).parent_path() / "asset_work";
    platform::Resources::setRoot(INKPASS_TEST_ASSETS);
    platform::LogCapture log;
    for (int n = 1; n <= 30; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        for (const char* suffix : {"-1", "-2"}) {
            const std::string name = "Vellum_Level" + std::to_string(n) + suffix;
            auto shipped = platform::Resources::loadTexture("Levels/" + name);
            auto render = platform::Texture2D::loadPng((work / (name + ".png")).string());
            ASSERT_TRUE(shipped && render) << name;
            ASSERT_EQ(shipped->width(), render->width()) << name;
            ASSERT_EQ(shipped->height(), render->height()) << name;
            const Difference d = compare(*shipped, *render);
            if (std::string(suffix) == "-1") {
                EXPECT_EQ(d.largest, 0) << name << ": lossless";
            } else {
                EXPECT_LE(d.largest, 2) << name;
                // Only the stroke's anti-aliased edge may round differently.
                EXPECT_LT(d.channelsOff, 20000) << name;
            }
        }
        platform::Resources::clearCache();
    }
    EXPECT_EQ(log.count(platform::LogSeverity::Error), 0);
}
