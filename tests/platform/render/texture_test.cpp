/*
 * Checks pixel access, reading and writing of picture files, textures whose pixels come later, and
 * sprite regions, mostly through real files. A test writes a small picture, or a deliberately
 * broken one, into the temp folder, reads it back, and compares pixels or the logged line. Pixel
 * positions count from the bottom left throughout, so a picture flipped on its way through a file
 * shows up as a wrong corner. Where a failure is expected, a LogCapture has to be in scope before
 * the call that fails, because the test then looks for the message in it.
 */
#include "support/webp_fixture.h"

#include "platform/core/debug_log.h"
#include "platform/render/png_file.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace platform;

namespace {

const Color32 kRed{255, 0, 0, 255};
const Color32 kHalfBlue{0, 0, 255, 128};

// Creates the folder on each call, which does nothing once it exists, so no test depends on
// another having run first. The files stay behind and are overwritten under the same name, so
// tests should keep their file names apart.
std::string tmpPath(const char* name) {
    std::filesystem::create_directories(INKPASS_TEST_TMP);
    return std::string(INKPASS_TEST_TMP) + "/" + name;
}

} // namespace

TEST(Texture, PixelsCountFromTheBottomLeftAndStayInside) {
    Texture2D texture(4, 3);
    texture.setPixel(1, 2, kRed);
    // For (1, 2) in a texture 4 wide the index is 1 + 2 * 4 = 9.
    EXPECT_EQ(texture.pixels()[1 + 2 * 4], kRed); // row-major from the bottom row up
    EXPECT_EQ(texture.getPixel(1, 2), kRed);
    // Without a bounds check x = 4 would give index 4 + 0 * 4 = 4, which is pixel (0, 1), the
    // start of the row above.
    texture.setPixel(4, 0, kRed); // outside: ignored, no neighbour row touched
    texture.setPixel(-1, 1, kRed);
    EXPECT_EQ(texture.getPixel(0, 1), Color32(0, 0, 0, 0));
    EXPECT_EQ(texture.getPixel(3, 1), Color32(0, 0, 0, 0));
    EXPECT_EQ(texture.getPixel(9, 99), texture.getPixel(3, 2)); // reads clamp to the edge

    LogCapture log;
    EXPECT_EQ(Texture2D(0, -5).width(), 1);
    // 1 << 20 asks for 1048576 rows. The height is cut to 16384 and the object is still usable, so
    // a caller has to read the size back rather than assume the one it asked for.
    EXPECT_EQ(Texture2D(1, 1 << 20).height(), 16384); // a data error, not an exhausted heap
    EXPECT_TRUE(log.contains("too large"));

    // The version belongs to one texture and changes on apply(); the serial tells two textures
    // apart even when their size and content are equal.
    const std::uint32_t version = texture.version();
    texture.apply();
    EXPECT_NE(texture.version(), version);
    EXPECT_NE(Texture2D(1, 1).serial(), Texture2D(1, 1).serial());
}

TEST(Texture, SetPixelsRejectsABufferOfTheWrongSize) {
    LogCapture log;
    Texture2D texture(2, 2, kRed);
    // A 2 x 2 texture takes exactly 4 pixels. With 3 the whole write is refused and the old red
    // stays, rather than the first three pixels being replaced.
    const std::vector<Color32> wrong(3, kHalfBlue);
    EXPECT_FALSE(texture.setPixels(wrong));
    EXPECT_EQ(texture.getPixel(0, 0), kRed);
    EXPECT_TRUE(log.contains("setPixels"));
    const std::vector<Color32> right(4, kHalfBlue);
    EXPECT_TRUE(texture.setPixels(right));
    EXPECT_EQ(texture.getPixel(1, 1), kHalfBlue);
}

TEST(Texture, PngRoundTripKeepsPixelsAndOrientation) {
    Texture2D texture(3, 2);
    // The two marks sit in opposite corners and differ in colour and alpha, so a mirrored or
    // upside-down result cannot match. PNG stores its top row first: a flip done in just one of
    // saving and loading would bring the red back at (0, 1).
    texture.setPixel(0, 0, kRed);      // bottom left
    texture.setPixel(2, 1, kHalfBlue); // top right, half transparent
    const std::string path = tmpPath("roundtrip.png");
    ASSERT_TRUE(texture.savePng(path));
    auto loaded = Texture2D::loadPng(path);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->width(), 3);
    ASSERT_EQ(loaded->height(), 2);
    EXPECT_EQ(loaded->getPixel(0, 0), kRed);
    EXPECT_EQ(loaded->getPixel(2, 1), kHalfBlue);
    EXPECT_EQ(loaded->getPixel(1, 0), Color32(0, 0, 0, 0));
}

TEST(Texture, MissingOrCorruptPicturesGiveNullAndALogLine) {
    const std::string corrupt = tmpPath("corrupt.png");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the file is loaded below.
    std::ofstream(corrupt) << "\x89PNG not really";
    for (const std::string& path : {tmpPath("absent.png"), corrupt}) {
        // A fresh capture per path, so a line logged for the previous file cannot satisfy this
        // check.
        LogCapture log;
        EXPECT_FALSE(Texture2D::loadPng(path)) << path;
        EXPECT_TRUE(log.contains(path)) << path;
    }
}

namespace {

/// A PNG that is only a signature and a header claiming `width` x `height`.
std::string pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    // The length is given because the bytes contain zeros, at which a plain C string would end. It
    // adds up as 8 signature bytes, 4 for the chunk length (13) and 4 for the IHDR tag.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t value : {width, height}) {
        // PNG numbers are big-endian, so the highest byte goes first: 16000 is 0x3E80 and becomes
        // 00 00 3E 80.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((value >> static_cast<unsigned>(shift)) & 0xFFU);
        }
    }
    // Five bytes complete the 13 of the header after width and height, and four stand in the place
    // of the CRC.
    bytes += std::string("\x08\x06\0\0\0\0\0\0\0", 9); // depth, RGBA, ..., a bogus CRC
    return bytes;
}

} // namespace

TEST(Texture, PicturesOverTheSizeLimitsAreRefusedBeforeDecoding) {
    // A real, decodable 1 x 20000 PNG: once decoded past the 16384 clamp of a texture.
    const std::string tall = tmpPath("tall.png");
    const std::vector<Color32> column(20000);
    // Written with encodePng directly, since a Texture2D would already have cut the height to
    // 16384 and the file would be within the limit.
    ASSERT_EQ(encodePng(tall, 1, 20000, reinterpret_cast<const std::uint8_t*>(column.data()), 4),
              "");

    const std::string huge = tmpPath("huge.png"); // 16000 x 16000 would decode to 1 GB
    // Both sides are below 16384, so this one has to be caught by its total: 16000 * 16000 * 4
    // bytes is 1024000000.
    std::ofstream(huge, std::ios::binary) << pngHeaderOnly(16000, 16000);
    const std::string wide = tmpPath("wide.png");
    // The opposite case: few pixels in all, but one side far beyond 16384.
    std::ofstream(wide, std::ios::binary) << pngHeaderOnly(70000, 1);
    const std::string notPng = tmpPath("not_png.png"); // another format under a .png name
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(SDL_SaveBMP(surface, notPng.c_str()), 0);
    SDL_FreeSurface(surface);

    for (const std::string& path : {tall, huge, wide, notPng}) {
        LogCapture log;
        EXPECT_FALSE(Texture2D::loadPng(path)) << path;
        EXPECT_TRUE(log.contains(path)) << path;
    }
    LogCapture log;
    EXPECT_FALSE(Texture2D::loadPng(huge));
    EXPECT_TRUE(log.contains("16000x16000")) << "the line says what the file claims";

    // The limits themselves still load.
    const std::string edge = tmpPath("edge.png");
    // Exactly at the limit, so a check that refused sides equal to 16384 would fail here.
    ASSERT_TRUE(Texture2D(1, 16384).savePng(edge));
    auto loaded = Texture2D::loadPng(edge);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->height(), 16384);
}

TEST(Texture, WebPKeepsEveryPixelAndIsToldFromPngByItsBytes) {
    const std::string path = tmpPath("tiny.png"); // the name says PNG, the bytes WebP
    testsupport::writeTinyWebp(path);
    auto loaded = Texture2D::load(path);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->width(), 3);
    ASSERT_EQ(loaded->height(), 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(loaded->getPixel(x, y), testsupport::tinyWebpPixel(x, y)) << x << "," << y;
        }
    }
    // load() accepted this same file a moment ago by its content; loadPng() has to refuse it
    // despite the .png name.
    LogCapture log;
    EXPECT_FALSE(Texture2D::loadPng(path));
    EXPECT_TRUE(log.contains("not a PNG file"));
}

TEST(Texture, WebPHeadersOverTheLimitsOrWithoutASizeAreRefusedBeforeDecoding) {
    // A lossless header claiming 16384 x 16384 (1 GB decoded), then nothing.
    std::string huge("RIFF\x1a\0\0\0WEBPVP8L\x0e\0\0\0\x2f", 21);
    // A lossless WebP header holds width - 1 and height - 1 in 14 bits each, so 16383 stands for
    // 16384. The value is 0x0FFFFFFF, appended lowest byte first as FF FF FF 0F.
    const std::uint32_t bits = 16383U | (16383U << 14U);
    for (int i = 0; i < 4; ++i) {
        huge += static_cast<char>((bits >> (8U * static_cast<unsigned>(i))) & 0xFFU);
    }
    huge += std::string(5, '\0');
    std::string sizeless = huge;
    // Offset 12 is the tag of the first chunk, after RIFF, the file size and WEBP at 4 bytes each.
    sizeless.replace(12, 4, "ALPH"); // a first chunk that tells no size
    // The third case ends right after the chunk tag, too short to be recognised as a WebP. The
    // fourth has a readable header but runs out of data, so it fails in the decoding itself and
    // not in the checks before it.
    const struct {
        std::string bytes;
        const char* says;
    } cases[] = {{huge, "16384x16384"},
                 {sizeless, "no picture size"},
                 {huge.substr(0, 16), "neither a PNG nor a WebP"},
                 {testsupport::tinyWebp().substr(0, 40), "cannot load picture"}};
    for (const auto& c : cases) {
        const std::string path = tmpPath("bad.webp");
        std::ofstream(path, std::ios::binary) << c.bytes;
        LogCapture log;
        EXPECT_FALSE(Texture2D::load(path)) << c.says;
        EXPECT_TRUE(log.contains(path)) << c.says;
        EXPECT_TRUE(log.contains(c.says)) << c.says;
    }
}

TEST(Texture, WebPDecodedSliceBySliceKeepsItsPixelsAndEndsWhenStopped) {
    // Big and busy enough that its data goes to libwebp in several slices.
    Texture2D pattern(300, 200);
    // The products wrap at 256, which makes neighbouring pixels differ and keeps the file from
    // packing small. Alpha runs from 255 down to 75 and never reaches 0, so no pixel is fully
    // transparent.
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 300; ++x) {
            pattern.setPixel(x, y,
                             Color32{static_cast<std::uint8_t>((x * 37) ^ (y * 11)),
                                     static_cast<std::uint8_t>(x * y), static_cast<std::uint8_t>(y),
                                     static_cast<std::uint8_t>(255 - (x % 7) * 30)});
        }
    }
    const std::string path = tmpPath("sliced.webp");
    testsupport::writeWebp(pattern, path);
    // Guards the premise of the test: should the pattern ever pack into a much smaller file, this
    // fails instead of the slicing quietly going untested.
    ASSERT_GT(std::filesystem::file_size(path), 3 * 4096U);

    // Stays false throughout. Passing a stop flag that is never raised must not change the
    // outcome, so the results with and without it are compared pixel for pixel, scaled down as
    // well.
    const auto running = std::make_shared<std::atomic<bool>>(false);
    for (const float scale : {1.0F, 0.5F}) {
        SCOPED_TRACE(scale);
        const DecodedPicture whole = decodePictureFile(path, PictureFormat::Any, scale);
        const DecodedPicture sliced = decodePictureFile(path, PictureFormat::Any, scale, running);
        ASSERT_TRUE(whole.ok()) << whole.error;
        ASSERT_TRUE(sliced.ok()) << sliced.error;
        EXPECT_EQ(sliced.width, whole.width);
        EXPECT_EQ(sliced.height, whole.height);
        EXPECT_TRUE(sliced.pixels == whole.pixels);
    }
    // The first decoded pixel is the bottom left one, as in a texture. Were the rows left top
    // first, it would be pattern pixel (0, 199), which is (141, 0, 199, 255) instead of (0, 0, 0,
    // 255).
    EXPECT_EQ(decodePictureFile(path).pixels.front(), pattern.getPixel(0, 0));

    // Raised before the decode starts. The error must carry both the stop text, by which a caller
    // can tell it from a broken file, and the path.
    const auto stopped = std::make_shared<std::atomic<bool>>(true);
    const DecodedPicture given = decodePictureFile(path, PictureFormat::Any, 1.0F, stopped);
    EXPECT_FALSE(given.ok());
    EXPECT_NE(given.error.find(kDecodeStopped), std::string::npos) << given.error;
    EXPECT_NE(given.error.find(path), std::string::npos) << given.error;
    EXPECT_TRUE(given.pixels.empty());

    // Cut short, the data ends before the picture: an error, not half a picture.
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string cut = tmpPath("cut.webp");
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    // Run without a flag and with one that stays false, so both ways of decoding have to notice
    // the missing half.
    for (const DecodeStop& stop : {DecodeStop{}, DecodeStop{running}}) {
        const DecodedPicture half = decodePictureFile(cut, PictureFormat::Any, 1.0F, stop);
        EXPECT_FALSE(half.ok());
        EXPECT_TRUE(half.pixels.empty());
    }
}

TEST(Texture, APictureHeaderGivesTheSizeTheDecodeWouldWithoutDecoding) {
    const std::string webp = tmpPath("header.webp");
    testsupport::writeWebp(Texture2D(30, 20, kRed), webp);
    const std::string png = tmpPath("header.png");
    ASSERT_TRUE(Texture2D(7, 5, kRed).savePng(png));
    for (const std::string& path : {webp, png}) {
        // The scales are chosen to leave fractions: 7 x 5 at 0.3 is 2.1 x 1.5. Header and decode
        // must round these the same way, or space laid out from the header would not fit the
        // pixels.
        for (const float scale : {1.0F, 0.5F, 0.3F}) {
            SCOPED_TRACE(path + " at " + std::to_string(scale));
            const PictureHeader header = readPictureHeader(path, PictureFormat::Any, scale);
            const DecodedPicture decoded = decodePictureFile(path, PictureFormat::Any, scale);
            ASSERT_TRUE(header.ok()) << header.error;
            EXPECT_EQ(header.width, decoded.width);
            EXPECT_EQ(header.height, decoded.height);
            EXPECT_EQ(header.fileWidth, decoded.fileWidth);
            EXPECT_EQ(header.fileHeight, decoded.fileHeight);
        }
    }
    // What the decode refuses before decoding, the header refuses in the same words; a body
    // cut short shows only when decoded.
    const std::string cut = tmpPath("header_cut.webp");
    std::ofstream(cut, std::ios::binary) << testsupport::tinyWebp().substr(0, 40);
    const std::string huge = tmpPath("header_huge.png");
    std::ofstream(huge, std::ios::binary) << pngHeaderOnly(16000, 16000);
    const std::string bmp = tmpPath("header.bmp");
    std::ofstream(bmp, std::ios::binary) << "BM not a picture we read";
    for (const std::string& path : {tmpPath("header_absent.png"), huge, bmp}) {
        const PictureHeader header = readPictureHeader(path);
        EXPECT_FALSE(header.ok()) << path;
        EXPECT_EQ(header.error, decodePictureFile(path).error);
    }
    EXPECT_TRUE(readPictureHeader(cut).ok());
    EXPECT_FALSE(decodePictureFile(cut).ok());
}

TEST(Texture, AnAwaitingTextureMakesItsPixelsAtItsFirstLookOnceOrTakesThemWhenTheyCome) {
    const std::string path = tmpPath("awaited.webp");
    testsupport::writeTinyWebp(path);
    int asked = 0;
    // The source counts its calls in asked and holds it and path by reference, so both must
    // outlive the textures made here. The 3 x 2 is stated up front and has to match what the
    // source later delivers.
    auto awaiting = [&] {
        return Texture2D::awaiting(
            3, 2,
            [&] {
                ++asked;
                return decodePictureFile(path);
            },
            "awaited");
    };
    auto expectTiny = [](const Texture2D& texture) {
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                EXPECT_EQ(texture.getPixel(x, y), testsupport::tinyWebpPixel(x, y)) << x << y;
            }
        }
    };
    // Whatever looks first gets the picture's pixels, and the source is asked once.
    const std::function<void(Texture2D&)> looks[] = {
        [](Texture2D& t) { EXPECT_EQ(t.getPixel(2, 0), testsupport::tinyWebpPixel(2, 0)); },
        [](Texture2D& t) { EXPECT_EQ(t.pixels()[2], testsupport::tinyWebpPixel(2, 0)); },
        [](Texture2D& t) { EXPECT_TRUE(t.savePng(tmpPath("awaited_saved.png"))); },
        [](Texture2D& t) { t.setPixel(1, 0, testsupport::tinyWebpPixel(1, 0)); },
    };
    // The setPixel look writes the value the picture already has there. The other five pixels must
    // still be fetched first, or expectTiny would find them transparent.
    for (std::size_t i = 0; i < std::size(looks); ++i) {
        SCOPED_TRACE(i);
        asked = 0;
        auto texture = awaiting();
        EXPECT_EQ(texture->width(), 3);
        EXPECT_EQ(texture->height(), 2);
        EXPECT_TRUE(texture->pixelsPending());
        EXPECT_EQ(asked, 0) << "its size needs no pixels";
        const std::uint32_t version = texture->version();
        looks[i](*texture);
        EXPECT_FALSE(texture->pixelsPending());
        expectTiny(*texture);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(texture->version(), version) << "nothing was shown before these pixels";
    }
    // Reads the file saved by the third look above, so it has to come after the loop.
    EXPECT_EQ(Texture2D::load(tmpPath("awaited_saved.png"))->getPixel(2, 1), kHalfBlue);

    // Pixels that come first are taken; writes over every pixel need none.
    asked = 0;
    auto brought = awaiting();
    brought->receivePixels(decodePictureFile(path));
    expectTiny(*brought);
    // An empty picture arriving after the real one must not wipe it.
    brought->receivePixels(DecodedPicture{}); // late: ignored
    expectTiny(*brought);
    auto filled = awaiting();
    filled->fill(kRed);
    EXPECT_EQ(filled->getPixel(1, 1), kRed);
    auto written = awaiting();
    // The texture needs 3 * 2 = 6 pixels; 5 are refused and it goes on waiting.
    EXPECT_FALSE(written->setPixels(std::vector<Color32>(5, kRed)));
    EXPECT_TRUE(written->pixelsPending()) << "a rejected write changes nothing";
    EXPECT_TRUE(written->setPixels(std::vector<Color32>(6, kHalfBlue)));
    EXPECT_EQ(written->getPixel(2, 1), kHalfBlue);
    // Covers all three textures since the reset: received, filled and fully written pixels each
    // spare the source a call.
    EXPECT_EQ(asked, 0);

    // Pixels that fail, or do not fit, leave it transparent with one line naming it.
    DecodedPicture failed;
    failed.error = "cannot load picture awaited.webp: corrupt WebP data";
    DecodedPicture wrongSize = decodePictureFile(path);
    // The pixel data stays as it was; just the stated width no longer matches the promised 3 x 2.
    wrongSize.width = 2;
    for (DecodedPicture* bad : {&failed, &wrongSize}) {
        LogCapture log;
        auto texture = Texture2D::awaiting(
            3, 2, [bad] { return *bad; }, "awaited");
        // Two looks, yet one error is counted below: a failed source is settled at the first look
        // and does not log again at the next.
        EXPECT_EQ(texture->getPixel(2, 0), Color32(0, 0, 0, 0));
        EXPECT_EQ(texture->getPixel(0, 1), Color32(0, 0, 0, 0));
        EXPECT_EQ(log.count(LogSeverity::Error), 1);
        EXPECT_TRUE(log.contains("Texture awaited: "));
        EXPECT_TRUE(log.contains("it stays transparent"));
    }
}

TEST(Sprite, RegionAndBorderAreClippedAndGiveTextureCoordinates) {
    auto texture = std::make_shared<Texture2D>(200, 100);
    const Sprite whole(texture);
    EXPECT_EQ(whole.rect(), (Rect{0, 0, 200, 100}));
    EXPECT_FALSE(whole.hasBorder());

    // The region reaches to 250 x 150 in a 200 x 100 texture, so 50 x 50 is left. The border is
    // then fitted to that: left 30 stays and right 40 drops to 50 - 30 = 20; likewise 10 stays and
    // 60 drops to 50 - 10 = 40.
    const Sprite part(texture, Rect{150, 50, 100, 100}, Vector4{30, 10, 40, 60});
    EXPECT_EQ(part.rect(), (Rect{150, 50, 50, 50})); // clipped to the texture
    EXPECT_EQ(part.border().x, 30);
    EXPECT_EQ(part.border().z, 20); // left + right never exceed the width
    EXPECT_EQ(part.border().w, 40);
    // The clipped region divided by the texture size: 150 / 200, 50 / 100, 50 / 200 and 50 / 100.
    const Rect uv = part.uvRect();
    EXPECT_FLOAT_EQ(uv.x, 0.75F);
    EXPECT_FLOAT_EQ(uv.y, 0.5F);
    EXPECT_FLOAT_EQ(uv.width, 0.25F);
    EXPECT_FLOAT_EQ(uv.height, 0.5F);
}
