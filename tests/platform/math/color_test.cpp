/*
 * Checks colour conversion between floats, bytes and hex text, and the arithmetic on float
 * colours. Tables of cases feed the byte and hex tests, and plain tests cover the round trip and
 * the operators. The printing functions at the top and beside the case types make a failure show
 * readable values.
 */
#include "platform/math/color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

namespace platform {

// Stands in the same namespace as Color, where argument-dependent lookup finds it when a failed
// comparison is printed.
std::ostream& operator<<(std::ostream& os, Color c) {
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
std::ostream& operator<<(std::ostream& os, Color32 c) {
    // The channels are bytes, which a stream would write as characters; int makes them numbers.
    return os << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

namespace {

struct ByteCase {
    float channel;
    int expected;
};

// GoogleTest finds this by the argument's type and shows the channel value as the test's
// parameter.
void PrintTo(const ByteCase& c, std::ostream* os) {
    *os << c.channel;
}

class ColorToBytes : public testing::TestWithParam<ByteCase> {};

TEST_P(ColorToBytes, ClampsThenRoundsToNearest) {
    const float v = GetParam().channel;
    // One value fills all four channels; red and alpha are then checked, so alpha must convert
    // like a colour.
    const Color32 c = Color32::fromColor({v, v, v, v});
    EXPECT_EQ(c.r, GetParam().expected) << v;
    EXPECT_EQ(c.a, GetParam().expected) << v;
}

// The result is the channel clamped to 0..1, times 255, rounded: 0.0021 gives 0.54 and so 1.
// Values below 0 end at 0 and values above 1 at 255. NaN has to give 0.
INSTANTIATE_TEST_SUITE_P(Cases, ColorToBytes,
                         testing::Values(ByteCase{0.0f, 0}, ByteCase{1.0f, 255},
                                         ByteCase{0.5f, 128},   // 127.5 rounds up
                                         ByteCase{0.498f, 127}, // 126.99
                                         ByteCase{0.0019f, 0},  // 0.48
                                         ByteCase{0.0021f, 1},  // 0.54
                                         ByteCase{0.999f, 255}, // 254.7
                                         ByteCase{-0.3f, 0}, ByteCase{7.0f, 255},
                                         ByteCase{std::numeric_limits<float>::quiet_NaN(), 0}));

TEST(Color32, EveryByteSurvivesTheTripThroughFloat) {
    // The counter is an int because a byte would wrap from 255 to 0 and the loop would not end.
    for (int i = 0; i <= 255; ++i) {
        const auto b = static_cast<std::uint8_t>(i);
        // Green runs against red and blue, so a mix-up between it and either of them would show.
        const Color32 c{b, static_cast<std::uint8_t>(255 - i), b, 255};
        EXPECT_EQ(Color32::fromColor(c.toColor()), c);
    }
    EXPECT_EQ((Color32{51, 102, 0, 255}.toColor()), (Color{0.2f, 0.4f, 0, 1}));
}

struct HexCase {
    std::string text;
    std::optional<Color32> expected;
};

void PrintTo(const HexCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class ColorFromHex : public testing::TestWithParam<HexCase> {};

TEST_P(ColorFromHex, ParsesOnlyWellFormedText) {
    const std::optional<Color> c = Color::fromHex(GetParam().text);
    // Stops the test on a mismatch, so the dereference of the expected colour below is reached
    // only when there is one.
    ASSERT_EQ(c.has_value(), GetParam().expected.has_value()) << GetParam().text;
    if (c) {
        EXPECT_EQ(Color32::fromColor(*c), *GetParam().expected) << GetParam().text;
    }
}

// Six digits mean alpha 255, and eight give the alpha last. Refused are a missing '#', lengths
// such as 5, 7 or 10 digits, and a letter or space that is no hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorFromHex,
    testing::Values(HexCase{"#FF0000", Color32{255, 0, 0, 255}},
                    HexCase{"#00ff7f", Color32{0, 255, 127, 255}},
                    HexCase{"#12345678", Color32{0x12, 0x34, 0x56, 0x78}},
                    HexCase{"#aBcDeF00", Color32{0xab, 0xcd, 0xef, 0}}, HexCase{"", std::nullopt},
                    HexCase{"#", std::nullopt}, HexCase{"FF0000", std::nullopt},
                    HexCase{"#FF000", std::nullopt}, HexCase{"#FF00000", std::nullopt},
                    HexCase{"#GG0000", std::nullopt}, HexCase{"#12 456", std::nullopt},
                    HexCase{"#FF0000FF00", std::nullopt}));

TEST(Color, ArithmeticAndLerp) {
    const Color c{0.2f, 0.4f, 0.6f, 0.8f};
    EXPECT_EQ(c * Color::white(), c);
    EXPECT_EQ(c * Color::clear(), Color::clear());
    // The factor applies to alpha as well: 0.8 becomes 0.4.
    EXPECT_EQ(c * 0.5f, (Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(c + Color::clear(), c);
    EXPECT_EQ(Color::white() - Color::white(), (Color{0, 0, 0, 0}));
    EXPECT_EQ(Color::lerp(Color::black(), Color::white(), 0.25f), (Color{0.25f, 0.25f, 0.25f, 1}));
    // The position is clamped to 0..1, so 3 ends at the second colour and -1 at the first.
    EXPECT_EQ(Color::lerp(Color::black(), Color::red(), 3.0f), Color::red());
    EXPECT_EQ(Color::lerp(Color::black(), Color::red(), -1.0f), Color::black());
    // The named yellow is (255, 235, 4), not full red and green.
    EXPECT_EQ(Color32::fromColor(Color::yellow()), (Color32{255, 235, 4, 255}));
}

} // namespace
} // namespace platform
