// PNGs of each colour type and depth, written byte by byte here, decode to the RGBA8 rows a
// texture holds; damaged or cut ones give an error naming the file, never a crash.
#include "support/test_files.h"

#include "platform/render/picture_file.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using namespace platform;

namespace {

// These go into the header as PNG's colour type byte, where 1 stands for a palette, 2 for colour
// and 4 for alpha: kRgba is 2 + 4, and kPalette is 1 + 2.
constexpr int kGrey = 0;
constexpr int kRgb = 2;
constexpr int kPalette = 3;
constexpr int kGreyAlpha = 4;
constexpr int kRgba = 6;

// Writes the lowest `bytes` bytes of the value, most significant first, as PNG stores its numbers:
// 5 in two bytes becomes 00 05. Anything higher is dropped without notice.
std::string bigEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) {
        out += static_cast<char>((value >> (8U * static_cast<unsigned>(i))) & 0xFFU);
    }
    return out;
}

// The length counts the data alone, but the checksum covers the type as well. A chunk is therefore
// 12 bytes longer than its data, which the cut positions in the damage test rely on.
std::string chunk(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    const auto crc =
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    return bigEndian(static_cast<std::uint32_t>(data.size()), 4) + body +
           bigEndian(static_cast<std::uint32_t>(crc), 4);
}

using Samples = std::function<std::vector<std::uint32_t>(int x, int y)>;

/// One row of `xs` of the picture's row `y`, samples packed at `depth` bits, filter 0.
std::string row(const Samples& samples, const std::vector<int>& xs, int y, int depth) {
    // Each row starts with its filter byte, and 0 means the samples follow unfiltered.
    std::string out(1, '\0');
    std::uint32_t bits = 0;
    int held = 0;
    for (const int x : xs) {
        for (const std::uint32_t sample : samples(x, y)) {
            if (depth >= 8) {
                out += bigEndian(sample, depth / 8);
                continue;
            }
            // The first sample ends up in the highest bits: 2-bit samples 0, 1, 2, 3 pack to 0x1B.
            // Samples are not masked, so one too large for the depth would spill into its
            // neighbours. Depths 1, 2 and 4 divide 8, so a byte fills exactly.
            bits = (bits << static_cast<unsigned>(depth)) | sample;
            held += depth;
            if (held == 8) {
                out += static_cast<char>(bits);
                bits = 0;
                held = 0;
            }
        }
    }
    // A row ends on a whole byte, with its last samples moved to the high end. Five 2-bit samples
    // take 10 bits, so the second byte holds 2 bits shifted up by 6.
    if (held > 0) {
        out += static_cast<char>(bits << static_cast<unsigned>(8 - held));
    }
    return out;
}

// The cases fill this in by position, so the order of the members matters.
struct PngLayout {
    int width = 5;
    int height = 3;
    int depth = 8;
    int colour = kRgba;
    std::string chunks; // between IHDR and IDAT: PLTE, tRNS
    bool interlaced = false;
};

// Builds the file in the order signature, IHDR, extra chunks, IDAT, IEND. The signature takes 8
// bytes and IHDR 25, so whatever follows the header starts at byte 33.
std::string png(const PngLayout& layout, const Samples& samples) {
    std::string raw;
    // Adam7's seven passes (x0, y0, dx, dy), or the whole picture at once.
    const std::vector<std::array<int, 4>> passes =
        layout.interlaced
            ? std::vector<std::array<int, 4>>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8},
                                              {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2},
                                              {0, 1, 1, 2}}
            : std::vector<std::array<int, 4>>{{0, 0, 1, 1}};
    // Each pass is a smaller picture made of every dx-th column and dy-th row, and the passes
    // follow one another in a single compressed stream. Without interlacing there is one pass with
    // steps of 1.
    for (const auto& [x0, y0, dx, dy] : passes) {
        std::vector<int> xs;
        for (int x = x0; x < layout.width; x += dx) {
            xs.push_back(x);
        }
        // A pass with no columns must add no rows at all. A picture 4 wide has none in the second
        // pass, which starts at x = 4, and lone filter bytes there would push the later passes out
        // of place.
        for (int y = y0; y < layout.height && !xs.empty(); y += dy) {
            raw += row(samples, xs, y, layout.depth);
        }
    }
    // compressBound gives the largest size the result can have, so compress has enough room.
    // packedSize goes in as that capacity and comes back as the bytes used, to which the string is
    // then cut.
    std::string packed(compressBound(static_cast<uLong>(raw.size())), '\0');
    auto packedSize = static_cast<uLongf>(packed.size());
    compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
             reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()));
    packed.resize(packedSize);
    // The 13 bytes of IHDR: two sizes of 4 bytes, depth, colour type, compression and filter
    // method (both 0) and the interlace flag.
    const std::string header = bigEndian(static_cast<std::uint32_t>(layout.width), 4) +
                               bigEndian(static_cast<std::uint32_t>(layout.height), 4) +
                               static_cast<char>(layout.depth) + static_cast<char>(layout.colour) +
                               std::string(2, '\0') + static_cast<char>(layout.interlaced ? 1 : 0);
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + layout.chunks +
           chunk("IDAT", packed) + chunk("IEND", "");
}

// Cases reuse one name and overwrite the file before. The path is returned because the error text
// is expected to contain it exactly.
std::string writePng(const std::string& name, const std::string& bytes) {
    const std::string path = (std::filesystem::path(INKPASS_TEST_TMP) / name).string();
    std::filesystem::create_directories(INKPASS_TEST_TMP);
    testsupport::writeFile(path, bytes);
    return path;
}

std::uint8_t byte(std::uint32_t value) {
    return static_cast<std::uint8_t>(value & 0xFFU);
}

// `samples` says what is put into the file and `expected` what must come out. Both take x, y with
// y counted from the top, as the file has its rows.
struct ColourCase {
    const char* name;
    PngLayout layout;
    Samples samples;
    std::function<Color32(int x, int y)> expected;
};

} // namespace

TEST(PngFile, EveryColourTypeAndDepthDecodesToRgba8RowsFromTheBottom) {
    const std::string palette = std::string("\x10\x20\x30\x40\x50\x60\x70\x80\x90\xA0\xB0\xC0", 12);
    auto entry = [&](std::uint32_t i, std::uint8_t alpha) {
        return Color32{static_cast<std::uint8_t>(palette[i * 3]),
                       static_cast<std::uint8_t>(palette[i * 3 + 1]),
                       static_cast<std::uint8_t>(palette[i * 3 + 2]), alpha};
    };
    // The first row reads 0, 1, 2, 3, 0 and the next starts at 2, so all four palette entries are
    // used and neighbouring rows differ.
    auto index = [](int x, int y) { return static_cast<std::uint32_t>((x + 2 * y) % 4); };
    const ColourCase cases[] = {
        {"2-bit palette, one entry transparent and one half",
         {5, 3, 2, kPalette, chunk("PLTE", palette) + chunk("tRNS", std::string("\xFF\x00\x80", 3)),
          false},
         [&](int x, int y) { return std::vector<std::uint32_t>{index(x, y)}; },
         [&](int x, int y) {
             const std::uint32_t i = index(x, y);
             // tRNS holds three alphas for four entries: 255, 0 and 128. Entry 3 has none and must
             // come out opaque.
             return entry(i, i == 1 ? 0 : i == 2 ? 128 : 255);
         }},
        {"1-bit grey",
         {9, 2, 1, kGrey, "", false},
         [](int x, int y) {
             return std::vector<std::uint32_t>{static_cast<std::uint32_t>((x + y) % 2)};
         },
         [](int x, int y) {
             const std::uint8_t v = (x + y) % 2 == 1 ? 255 : 0;
             return Color32{v, v, v, 255};
         }},
        {"16-bit grey keeps the high byte",
         {4, 3, 16, kGrey, "", false},
         [](int x, int y) {
             return std::vector<std::uint32_t>{static_cast<std::uint32_t>(x * 4000 + y * 300 + 7)};
         },
         [](int x, int y) {
             // For x = 3, y = 2 the sample is 12000 + 600 + 7 = 12607, and its high byte is 49.
             // The low byte is dropped, not rounded in.
             const std::uint8_t v = byte(static_cast<std::uint32_t>(x * 4000 + y * 300 + 7) >> 8U);
             return Color32{v, v, v, 255};
         }},
        {"4-bit grey with a transparent level",
         {6, 2, 4, kGrey, chunk("tRNS", bigEndian(5, 2)), false},
         [](int x, int y) {
             return std::vector<std::uint32_t>{static_cast<std::uint32_t>(x + 3 * y)};
         },
         [](int x, int y) {
             const auto level = static_cast<std::uint32_t>(x + 3 * y);
             // Sixteen levels spread over 0-255 in steps of 17, so level 5 becomes 85. The
             // transparent level is matched against the raw sample 5, not against 85, and the
             // pixel keeps its grey while its alpha goes to 0.
             const std::uint8_t v = byte(level * 17);
             return Color32{v, v, v, static_cast<std::uint8_t>(level == 5 ? 0 : 255)};
         }},
        {"grey and alpha",
         {3, 3, 8, kGreyAlpha, "", false},
         [](int x, int y) {
             return std::vector<std::uint32_t>{static_cast<std::uint32_t>(x * 80),
                                               static_cast<std::uint32_t>(y * 100 + 20)};
         },
         [](int x, int y) {
             const std::uint8_t v = byte(static_cast<std::uint32_t>(x * 80));
             return Color32{v, v, v, byte(static_cast<std::uint32_t>(y * 100 + 20))};
         }},
        {"RGB with a transparent colour",
         {4, 2, 8, kRgb, chunk("tRNS", bigEndian(1, 2) + bigEndian(2, 2) + bigEndian(3, 2)), false},
         [](int x, int y) {
             return std::vector<std::uint32_t>{static_cast<std::uint32_t>(x),
                                               static_cast<std::uint32_t>(2 * y + 2), 3};
         },
         [](int x, int y) {
             // All three channels have to match 1, 2, 3. The pixel below, at (1, 1), has 1, 4, 3
             // and stays opaque.
             const bool key = x == 1 && y == 0;
             return Color32{byte(static_cast<std::uint32_t>(x)),
                            byte(static_cast<std::uint32_t>(2 * y + 2)), 3,
                            static_cast<std::uint8_t>(key ? 0 : 255)};
         }},
        {"interlaced 16-bit RGBA",
         {11, 9, 16, kRgba, "", true},
         [](int x, int y) {
             // At 11 x 9 each of the seven passes has at least one pixel. The largest samples,
             // 50000, 56000 and 54000, still fit 16 bits.
             return std::vector<std::uint32_t>{static_cast<std::uint32_t>(x * 5000),
                                               static_cast<std::uint32_t>(y * 7000), 0xABCD,
                                               static_cast<std::uint32_t>((x + y) * 3000)};
         },
         [](int x, int y) {
             return Color32{byte(static_cast<std::uint32_t>(x * 5000) >> 8U),
                            byte(static_cast<std::uint32_t>(y * 7000) >> 8U), 0xAB,
                            byte(static_cast<std::uint32_t>((x + y) * 3000) >> 8U)};
         }},
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = writePng("colours.png", png(c.layout, c.samples));
        const DecodedPicture picture = decodePictureFile(path, PictureFormat::Png);
        // These checks stop the test on failure, because the loops below index the pixels by the
        // layout's size.
        ASSERT_TRUE(picture.ok()) << picture.error;
        ASSERT_EQ(picture.width, c.layout.width);
        ASSERT_EQ(picture.height, c.layout.height);
        ASSERT_EQ(picture.pixels.size(), static_cast<std::size_t>(c.layout.width) *
                                             static_cast<std::size_t>(c.layout.height));
        for (int y = 0; y < c.layout.height; ++y) {
            for (int x = 0; x < c.layout.width; ++x) {
                // The file's rows go from the top, the picture's from the bottom.
                const Color32 got =
                    picture.pixels[static_cast<std::size_t>(c.layout.height - 1 - y) *
                                       static_cast<std::size_t>(c.layout.width) +
                                   static_cast<std::size_t>(x)];
                const Color32 want = c.expected(x, y);
                // The channels are cast to int because a std::uint8_t would be printed as a
                // character.
                EXPECT_TRUE(got == want) << x << "," << y << ": " << int(got.r) << " " << int(got.g)
                                         << " " << int(got.b) << " " << int(got.a);
            }
        }
    }
}

TEST(PngFile, DamagedOrCutDataGivesAnErrorAndNoPixelsAtAnyScale) {
    const std::string whole = png({40, 30, 8, kRgba, "", false}, [](int x, int y) {
        return std::vector<std::uint32_t>{static_cast<std::uint32_t>(x * 6),
                                          static_cast<std::uint32_t>(y * 8),
                                          static_cast<std::uint32_t>(x ^ y), 200};
    });
    std::vector<std::string> damaged;
    // The cuts fall right after IHDR (8 + 25 = 33), four bytes into the compressed data (33 + 8 +
    // 4 = 45), halfway, and near the end. IEND takes 12 bytes, so dropping 13 also takes the last
    // byte of IDAT's checksum, and dropping 30 takes 14 bytes of compressed data too.
    for (const std::size_t cut :
         {33UL, 45UL, whole.size() / 2, whole.size() - 13, whole.size() - 30}) {
        damaged.push_back(whole.substr(0, cut));
    }
    std::string flipped = whole;
    // The compressed data starts at 33 + 8 = 41, after IDAT's length and type, so byte 60 lies
    // within it.
    flipped[60] = static_cast<char>(flipped[60] ^ 0x5A); // inside the compressed rows
    damaged.push_back(flipped);
    std::string badCrc = whole;
    // The signature, length, type and 13 header bytes come to 8 + 4 + 4 + 13 = 29, so this is the
    // first byte of the checksum. The header's own values stay valid.
    badCrc[29] = static_cast<char>(badCrc[29] ^ 1); // the header's checksum
    damaged.push_back(badCrc);
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        // Each damaged file is decoded both at full size and at half, so a failure part of the way
        // through must leave no pixels in either case.
        for (const float scale : {1.0F, 0.5F}) {
            SCOPED_TRACE(std::to_string(i) + " at " + std::to_string(scale));
            const std::string path = writePng("damaged.png", damaged[i]);
            const DecodedPicture picture = decodePictureFile(path, PictureFormat::Png, scale);
            EXPECT_FALSE(picture.ok());
            EXPECT_TRUE(picture.pixels.empty());
            // Only this part of the message is fixed; further detail may follow it.
            EXPECT_NE(
                picture.error.find("cannot load picture " + path + ": Error reading the PNG file"),
                std::string::npos)
                << picture.error;
        }
    }
}
