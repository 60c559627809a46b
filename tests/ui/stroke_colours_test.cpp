// The stroke colours of the colour slots against every level's picture: whatever the player
// picks, the line must stand out from what it is drawn over.
#include "panel_fixture.h"

#include "platform/render/texture.h"

#include <array>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using Lab = std::array<double, 3>;

/// CIE L*a*b* (D65) of an sRGB colour given as 0-255 channels.
Lab toLab(double r, double g, double b) {
    // Undoes the sRGB gamma, since the matrix below needs linear light: a channel of 128 becomes
    // about 0.216, not 0.5.
    const auto linear = [](double c) {
        c /= 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double lr = linear(r), lg = linear(g), lb = linear(b);
    // Dividing by the white point makes white come out as 1, 1, 1, which gives L = 100 with a and
    // b near 0.
    const double x = (0.4124 * lr + 0.3576 * lg + 0.1805 * lb) / 0.95047;
    const double y = 0.2126 * lr + 0.7152 * lg + 0.0722 * lb;
    const double z = (0.0193 * lr + 0.1192 * lg + 0.9505 * lb) / 1.08883;
    // The straight segment avoids the cube root's steep slope near black; f(0) is 16/116, so black
    // gets L = 0.
    const auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// Plain Euclidean distance in Lab, so lightness and hue differences weigh alike.
double deltaE(const Lab& p, const Lab& q) {
    return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// Closer than this, a colour reads as the same at a glance.
constexpr double kSimilar = 20.0;

} // namespace

TEST(StrokeColours, EachStandsOutOnEveryLevelsPictureAndFromTheOthers) {
    paneltest::PanelGame game;
    ASSERT_EQ(paneltest::PanelGame::slotCount(paneltest::Page::Color), 9);
    std::vector<Lab> colours;
    for (int id = 0; id < 9; ++id) {
        const platform::Color c = paneltest::PanelGame::strokeColor(id);
        EXPECT_FLOAT_EQ(c.a, 1.0F) << "colour " << id << " is opaque";
        colours.push_back(toLab(c.r * 255.0, c.g * 255.0, c.b * 255.0));
    }
    for (std::size_t i = 0; i < colours.size(); ++i) {
        for (std::size_t j = i + 1; j < colours.size(); ++j) {
            // Slots must differ from each other by more than 30, a stricter limit than the 20 used
            // against the pictures.
            EXPECT_GT(deltaE(colours[i], colours[j]), 1.5 * kSimilar)
                << "colours " << i << " and " << j << " look alike";
        }
    }

    for (int level = 1; level <= 30; ++level) {
        const std::string path = std::string(INKPASS_TEST_ASSETS) + "/Levels/Vellum_Level" +
                                 std::to_string(level) + "-1.webp";
        const auto picture = platform::Texture2D::load(path);
        ASSERT_NE(picture, nullptr) << path;
        // Flat fills: few distinct pixels, so count them once.
        std::unordered_map<std::uint32_t, int> counts;
        int total = 0;
        // Every second row and column is read, about a quarter of the pixels, which is enough for
        // shares of an area.
        for (int y = 0; y < picture->height(); y += 2) {
            for (int x = 0; x < picture->width(); x += 2) {
                const platform::Color32 p = picture->getPixel(x, y);
                // Packs the channels into one key, red highest, so 143, 131, 183 becomes 0x8F83B7.
                // Alpha is left out.
                ++counts[(std::uint32_t{p.r} << 16) | (std::uint32_t{p.g} << 8) | p.b];
                ++total;
            }
        }
        std::vector<int> alike(colours.size(), 0);
        // The conversion runs once per distinct colour, and n weighs it by the pixels it stands
        // for.
        for (const auto& [rgb, n] : counts) {
            const Lab pixel = toLab(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF);
            for (std::size_t k = 0; k < colours.size(); ++k) {
                if (deltaE(pixel, colours[k]) < kSimilar) {
                    alike[k] += n;
                }
            }
        }
        for (std::size_t k = 0; k < colours.size(); ++k) {
            // A stroke colour may resemble less than 2% of the samples: with 250000 samples, the
            // count must stay below 5000.
            EXPECT_LT(alike[k], total / 50) << "colour " << k << " vanishes into "
                                            << alike[k] * 100 / total << "% of level " << level;
        }
    }
}
