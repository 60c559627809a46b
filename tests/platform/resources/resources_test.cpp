/*
 * Tests loading pictures, sprites, templates, materials, fonts and sounds by asset path, and
 * building objects from templates. The fixtures write small files into an asset directory of their
 * own; the tests then call the static Resources functions and check both what comes back and what
 * was logged. The cache, the prefetched pictures and the screen scale sit behind those static
 * functions and not in an object the tests own, so tests clear or reset them between steps.
 * Component types have to be registered before a template is loaded, since loading already checks
 * types and field names.
 */
#include "asset_dir.h"
#include "probe.h"
#include "support/webp_fixture.h"

#include "platform/audio/audio_clip.h"
#include "platform/core/core.h"
#include "platform/registry/transform_fields.h"
#include "platform/render/draw_list.h"
#include "platform/render/font.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/resources/material.h"
#include "platform/resources/resources.h"
#include "platform/resources/template.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>

using namespace platform;
using resourcestest::AssetDir;
using resourcestest::Probe;

namespace {

/// A 0.1 s mono 8 kHz 16-bit WAV of silence.
std::string wav() {
    // 800 samples at 8000 a second give the 0.1 s; at two bytes each they take 1600 bytes of data.
    const std::uint32_t samples = 800;
    std::string out;
    // Appends the lowest byte first whatever the host's byte order, as a WAV needs: 1636 (0x664)
    // goes out as 64 06 00 00.
    const auto u32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFFU));
        }
    };
    const auto u16 = [&out](std::uint16_t v) {
        out.push_back(static_cast<char>(v & 0xFFU));
        out.push_back(static_cast<char>(v >> 8U));
    };
    out += "RIFF";
    // The RIFF size leaves out its own tag and size field: the 36 header bytes that follow plus
    // 1600 of data make 1636.
    u32(36 + samples * 2);
    out += "WAVEfmt ";
    // The 16 bytes of the format chunk: PCM, one channel, 8000 samples a second, 16000 bytes a
    // second (8000 * 2), 2 bytes a frame, 16 bits a sample. They depend on each other, so a change
    // of rate or width has to be carried through all of them.
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    out += "data";
    u32(samples * 2);
    out.append(samples * 2, '\0');
    return out;
}

// Members are built before the constructor body runs, so the body can already write through
// `assets`. The destructor body runs before they are torn down.
struct ResourceLoads : ::testing::Test {
    // The scale is static state that outlives this object; without the reset, a test that changes
    // it would pass its scale on to the next one.
    ~ResourceLoads() override { Resources::setScreenScale(1.0F); }
    ResourceLoads() {
        assets.writePng("Levels/Pic.png", 8, 6);
        assets.write("Levels/Tpl.prefab.json", R"({"name": "Tpl"})");
        // The material names its texture by asset path without an extension, the same path a test
        // gives to loadTexture, so both can end at one cached picture.
        assets.write("Brushes/Red.material.json",
                     R"({"color": [1, 0, 0, 1], "texture": "Levels/Pic"})");
        assets.write("Sounds/Beep.wav", wav());
        // copy_file does not create missing folders. This overload throws when the copy fails, so
        // a wrong source folder shows up during setup and not later as a font that will not load.
        std::filesystem::create_directories(assets.root() / "Fonts");
        std::filesystem::copy_file(std::string(INKPASS_TEST_SOURCE_ASSETS) +
                                       "/Fonts/InkpassSans.ttf",
                                   assets.root() / "Fonts/InkpassSans.ttf");
    }
    Engine engine;
    AssetDir assets{"resource_loads"};
    LogCapture log;
};

enum class Kind { Sprite, Texture, Template, Material, Font, Clip };

struct KindCase {
    const char* path;
    Kind kind;
    bool found;
};

// Asks for the path as the one kind given and reduces the answer to loaded or null. `found` is not
// read here, so a caller may put anything in it. The switch has no default, which lets a compiler
// warn about a new Kind without a case; the return after it is reached only by a value outside the
// enum.
bool loads(const KindCase& c) {
    switch (c.kind) {
    case Kind::Sprite:
        return Resources::loadSprite(c.path) != nullptr;
    case Kind::Texture:
        return Resources::loadTexture(c.path) != nullptr;
    case Kind::Template:
        return Resources::loadTemplate(c.path) != nullptr;
    case Kind::Material:
        return Resources::loadMaterial(c.path) != nullptr;
    case Kind::Font:
        return Resources::loadFont(c.path, 30) != nullptr;
    case Kind::Clip:
        return Resources::loadAudioClip(c.path) != nullptr;
    }
    return false;
}

} // namespace

TEST_F(ResourceLoads, ALoadSucceedsOnlyForAFileOfThatKind) {
    // A path carries no extension, neither a whole one (Pic.png, Beep.wav) nor half of a double
    // one (Tpl.prefab for Tpl.prefab.json), and its case has to match, so levels/pic is not found.
    // A file that exists still gives null when asked for as another kind, such as Beep as a
    // sprite.
    const KindCase cases[] = {
        {"Levels/Pic", Kind::Sprite, true},      {"Levels/Pic", Kind::Texture, true},
        {"Levels/Pic", Kind::Template, false},   {"Levels/Pic", Kind::Material, false},
        {"Levels/Pic.png", Kind::Sprite, false}, {"Levels/Tpl", Kind::Template, true},
        {"Levels/Tpl", Kind::Sprite, false},     {"Levels/Tpl.prefab", Kind::Template, false},
        {"Brushes/Red", Kind::Material, true},   {"Brushes/Red", Kind::Texture, false},
        {"Fonts/InkpassSans", Kind::Font, true}, {"Fonts/InkpassSans", Kind::Sprite, false},
        {"Sounds/Beep", Kind::Clip, true},       {"Sounds/Beep", Kind::Sprite, false},
        {"Levels/Pic", Kind::Clip, false},       {"Sounds/Beep.wav", Kind::Clip, false},
        {"Levels/Missing", Kind::Sprite, false}, {"levels/pic", Kind::Sprite, false},
    };
    for (const KindCase& c : cases) {
        // The kind prints as its place in the enum, from 0 for Sprite to 5 for Clip.
        EXPECT_EQ(loads(c), c.found) << c.path << " as kind " << static_cast<int>(c.kind);
    }
    // Absent files are not errors: callers test for null.
    EXPECT_EQ(log.count(LogSeverity::Error), 0);
}

TEST_F(ResourceLoads, LoadsAreCachedAndTheMaterialSharesThePicture) {
    // Keeping the first result alive matters for the comparisons below: they compare addresses, so
    // they hold only if the second load returned the very same object.
    auto sprite = Resources::loadSprite("Levels/Pic");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite, Resources::loadSprite("Levels/Pic"));
    EXPECT_EQ(sprite->texture(), Resources::loadTexture("Levels/Pic"));
    EXPECT_EQ(sprite->texture()->width(), 8);
    EXPECT_EQ(sprite->texture()->height(), 6);
    EXPECT_EQ(sprite->name(), "Pic");

    auto material = Resources::loadMaterial("Brushes/Red");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->color, Color::red());
    EXPECT_EQ(material->texturePath, "Levels/Pic");
    // A second decode of Pic.png would give equal pixels but another address, and would fail here.
    EXPECT_EQ(material->texture, sprite->texture());

    // Both results live until the end of the full expression, so equal addresses cannot come from
    // the first template being freed and its memory used again.
    EXPECT_EQ(Resources::loadTemplate("Levels/Tpl"), Resources::loadTemplate("Levels/Tpl"));
    auto clip = Resources::loadAudioClip("Sounds/Beep");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip, Resources::loadAudioClip("Sounds/Beep"));
    EXPECT_NEAR(clip->length(), 0.1, 1e-3);
    EXPECT_EQ(Resources::loadFont("Fonts/InkpassSans", 30),
              Resources::loadFont("Fonts/InkpassSans", 30));
}

TEST_F(ResourceLoads, UnloadUnusedDropsOnlyWhatNobodyHolds) {
    // Watches the texture without keeping it alive. A shared pointer here would count as a holder
    // and change what unloadUnused may drop.
    std::weak_ptr<Texture2D> dropped;
    {
        auto transient = Resources::loadSprite("Levels/Pic");
        dropped = transient->texture();
    }
    // The block has ended, so the sprite is left to the cache alone, and its texture to the cache
    // and that sprite. `held` keeps the template in use.
    auto held = Resources::loadTemplate("Levels/Tpl");
    // Sprite, texture and template: loading a sprite also caches its texture as an entry of its
    // own.
    EXPECT_EQ(Resources::cachedCount(), 3);
    // The texture becomes unused only once the sprite holding it is gone, so one call has to carry
    // on after its first drop to reach 2.
    EXPECT_EQ(Resources::unloadUnused(), 2); // the sprite, then its texture
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(Resources::cachedCount(), 1);
    EXPECT_EQ(Resources::loadTemplate("Levels/Tpl"), held);
    // Loaded again, it is a fresh picture from the file.
    EXPECT_NE(Resources::loadSprite("Levels/Pic"), nullptr);
}

TEST_F(ResourceLoads, UnreadableFilesGiveNullAndOneLineNamingTheFile) {
    struct Case {
        const char* file;
        const char* text;
        Kind kind;
        const char* path;
        const char* expected;
    };
    // Well-formed JSON, so it is refused for its 200 levels against a limit of 128 and not for its
    // syntax. It has to outlive `cases`, which keeps only the c_str() pointer.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    // The two large numbers fail at different stages. 1e999 does not fit a double, so the JSON
    // parser stops the whole file; 1e39 parses, but lies beyond a float's limit of about 3.4e38
    // and is reported against its field.
    const Case cases[] = {
        {"Bad/Broken.png", "not a png", Kind::Sprite, "Bad/Broken", "Broken.png"},
        {"Bad/Half.prefab.json", "{\"name\": ", Kind::Template, "Bad/Half",
         "Bad/Half.prefab.json: not JSON"},
        {"Bad/List.prefab.json", "[1, 2]", Kind::Template, "Bad/List",
         "Bad/List.prefab.json: not a template"},
        {"Bad/Nameless.prefab.json", "{\"children\": []}", Kind::Template, "Bad/Nameless",
         "Bad/Nameless.prefab.json: not a template"},
        {"Bad/Mat.material.json", "{\"colour\": [1, 1, 1]}", Kind::Material, "Bad/Mat",
         "Bad/Mat.material.json: colour: unknown field"},
        {"Bad/Font.ttf", "not a font", Kind::Font, "Bad/Font", "Font.ttf"},
        {"Bad/Huge.prefab.json", "{\"name\": \"A\", \"x\": 1e999}", Kind::Template, "Bad/Huge",
         "Bad/Huge.prefab.json: not JSON ([json.exception.out_of_range.406]"},
        {"Bad/Deep.prefab.json", deep.c_str(), Kind::Template, "Bad/Deep",
         "Bad/Deep.prefab.json: nested deeper than 128 levels"},
        {"Bad/Inf.material.json", "{\"color\": [1e39, 1, 1]}", Kind::Material, "Bad/Inf",
         "Bad/Inf.material.json: color: expected [r, g, b, a], got [1e+39,1,1]"},
    };
    for (const Case& c : cases) {
        assets.write(c.file, c.text);
        // Forgets the lines of earlier cases, so the count of 1 below belongs to this file.
        log.clear();
        const bool loaded = loads(KindCase{c.path, c.kind, false});
        // A material with an unknown field still loads (with its defaults).
        EXPECT_EQ(loaded, c.kind == Kind::Material) << c.file;
        // Stops the test when nothing was logged, because the failure message of the next check
        // reads the first line.
        ASSERT_EQ(log.count(LogSeverity::Error), 1) << c.file;
        EXPECT_TRUE(log.contains(c.expected)) << c.file << ": " << log.lines().front().text;
    }
}

TEST_F(ResourceLoads, PicturesAreWebPBeforePngAndStacksDrawTheirLayersOverEachOther) {
    testsupport::writeTinyWebp(assets.root() / "Levels/Pic.webp"); // beside the 8x6 Pic.png
    auto picture = Resources::loadTexture("Levels/Pic");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 3) << "the WebP, not the PNG";

    // A red base with a layer over it: its opaque texels replace, its half-transparent one
    // blends, its transparent ones leave the base showing.
    assets.writePng("Levels/Base.png", 3, 2, {255, 0, 0, 255});
    // The layers of a stack have to share one size. The fixture picture fits the 3x2 base; the
    // last bad case below shows what a misfit gives.
    testsupport::writeTinyWebp(assets.root() / "Levels/Over.webp");
    // Layers are listed from the bottom up: Base is laid down first and Over goes on top of it.
    assets.write("Levels/Both.stack.json", R"({"layers": ["Levels/Base", "Levels/Over"]})");
    auto both = Resources::loadTexture("Levels/Both");
    ASSERT_TRUE(both);
    EXPECT_EQ(both->getPixel(0, 0), Color32(255, 0, 0, 255));
    EXPECT_EQ(both->getPixel(1, 0), Color32(255, 0, 0, 255));
    EXPECT_EQ(both->getPixel(2, 0), Color32(10, 200, 30, 255));
    // Blue at alpha 128 over opaque red leaves 255 * 128 / 255 = 128 of blue and 255 - 128 = 127
    // of red.
    EXPECT_EQ(both->getPixel(2, 1), Color32(127, 0, 128, 255)); // half blue over red
    EXPECT_EQ(both->name(), "Both");
    EXPECT_EQ(log.count(LogSeverity::Error), 0);

    // Each text has one fault. In the case that names Levels/Both as a layer, Levels/Pic resolves
    // to the small WebP written above and not to the 8x6 PNG, so its size fits Base and the stack
    // within a stack is all that is wrong.
    const struct {
        const char* stack;
        const char* expected;
    } bad[] = {
        {"{\"layers\": ", "Levels/Bad.stack.json: not JSON"},
        {"{\"layers\": []}", "Levels/Bad.stack.json: not a picture stack"},
        {"{\"layers\": [\"Levels/Base\", \"Levels/None\"]}",
         "layer \"Levels/None\" is no .webp or .png picture"},
        {"{\"layers\": [\"Levels/Base\", \"../Levels/Base\"]}", "layer \"../Levels/Base\""},
        {"{\"layers\": [\"Levels/Base\", \"Levels/Pic\", \"Levels/Both\"]}",
         "layer \"Levels/Both\" is no .webp or .png picture"}, // no stacks in stacks
        {"{\"layers\": [\"Levels/Base\", \"Levels/Big\"]}", "Levels/Big.png is 8x6"},
    };
    // Has to exist before the loop, or the last case would report a missing picture and not a
    // wrong size.
    assets.writePng("Levels/Big.png", 8, 6);
    for (const auto& c : bad) {
        assets.write("Levels/Bad.stack.json", c.stack);
        // The path is the same in every round, so the cache is emptied to make the load read the
        // file just written.
        Resources::clearCache();
        log.clear();
        EXPECT_FALSE(Resources::loadTexture("Levels/Bad")) << c.stack;
        ASSERT_EQ(log.count(LogSeverity::Error), 1) << c.stack;
        EXPECT_TRUE(log.contains(c.expected)) << c.stack << ": " << log.lines().front().text;
    }
}

TEST_F(ResourceLoads, PrefetchedPicturesLoadAsTheyWouldHaveAndCanBeGivenUp) {
    assets.writePng("Levels/Base.png", 3, 2, {255, 0, 0, 255});
    testsupport::writeTinyWebp(assets.root() / "Levels/Over.webp");
    assets.write("Levels/Both.stack.json", R"({"layers": ["Levels/Base", "Levels/Over"]})");
    const auto direct = Resources::loadTexture("Levels/Both");
    ASSERT_TRUE(direct);
    // The reference result, made without a prefetch. It is compared by value, since a load after
    // clearCache makes another object.
    const std::vector<Color32> expected(direct->pixels().begin(), direct->pixels().end());
    Resources::clearCache();

    // The base is asked for twice (as itself and under the stack, which shares its pixels):
    // both loads get it, whichever is loaded first.
    for (const bool baseFirst : {true, false}) {
        SCOPED_TRACE(baseFirst);
        Resources::clearCache();
        Resources::prefetchPicture("Levels/Base");
        Resources::prefetchPicture("Levels/Both");
        Resources::prefetchPicture("Levels/Nothing"); // no such picture: nothing to wait for
        // Prefetching a stack asks for its layers. Base.png was already asked for by its own name
        // and is not counted twice, so the total is 2 and not 3.
        EXPECT_EQ(Resources::prefetchedCount(), 2) << "Base.png and Over.webp";
        std::shared_ptr<Texture2D> base;
        std::shared_ptr<Texture2D> both;
        if (baseFirst) {
            base = Resources::loadTexture("Levels/Base");
            both = Resources::loadTexture("Levels/Both");
        } else {
            both = Resources::loadTexture("Levels/Both");
            base = Resources::loadTexture("Levels/Base");
        }
        ASSERT_TRUE(base && both);
        EXPECT_EQ(base->getPixel(1, 1), Color32(255, 0, 0, 255));
        EXPECT_EQ(std::vector<Color32>(both->pixels().begin(), both->pixels().end()), expected);
        // Base.png serves two loads, so it has to stay after the first one, yet nothing may be
        // left once both are done.
        EXPECT_EQ(Resources::prefetchedCount(), 0);
    }
    // The last round left the stack in the cache, so this prefetch has no work to start.
    Resources::prefetchPicture("Levels/Both"); // loaded already: nothing to do
    EXPECT_EQ(Resources::prefetchedCount(), 0);

    Resources::clearCache();
    Resources::prefetchPicture("Levels/Both");
    // Dropping the stack gives up both layers fetched for it, although neither was asked for by
    // its own path here.
    Resources::dropPrefetched("Levels/Both");
    EXPECT_EQ(Resources::prefetchedCount(), 0);
    Resources::prefetchPicture("Levels/Both");
    // clearCache gives up pictures still waiting to be loaded as well as loaded ones, so a
    // prefetch made before it has to be made again.
    Resources::clearCache();
    EXPECT_EQ(Resources::prefetchedCount(), 0);
    EXPECT_EQ(log.count(LogSeverity::Error), 0);
}

TEST_F(ResourceLoads, ScreenPicturesKeepThePixelsTheRendererWouldShowAtTheScreenScale) {
    // A picture with detail in every texel, drawn at half its size by the software renderer...
    Texture2D pattern(48, 36);
    // Red, green and alpha stay within a byte: 47 * 5 = 235, 35 * 7 = 245, and alpha falls from
    // 255 to 208. Blue wraps, as x * y reaches 1645, and so jumps between neighbours; a shifted or
    // differently weighted average shows up there.
    for (int y = 0; y < 36; ++y) {
        for (int x = 0; x < 48; ++x) {
            pattern.setPixel(x, y,
                             Color32{static_cast<std::uint8_t>(x * 5),
                                     static_cast<std::uint8_t>(y * 7),
                                     static_cast<std::uint8_t>((x * y) % 256),
                                     static_cast<std::uint8_t>(255 - x)});
        }
    }
    ASSERT_TRUE(pattern.savePng((assets.root() / "Levels/Big.png").string()));
    testsupport::writeWebp(pattern, assets.root() / "Levels/BigWebp.webp");
    // Draws on the same 24x18 quad whatever the texture's size: x from 4 to 28 and y from 6 to 24,
    // half of 48x36. The renderer thus shrinks the full picture, while one kept at scale 0.5 maps
    // one texel to one pixel, and the two frames can be compared pixel by pixel.
    auto draw = [](const Texture2D& texture) {
        auto renderer = Renderer::create({RenderMode::Headless, 64, 32});
        DrawList list;
        const Vector2 corners[4] = {{4, 6}, {4, 24}, {28, 24}, {28, 6}};
        list.addQuad(&texture, corners, Color32{255, 255, 255, 255});
        renderer->beginFrame(Color{0.2F, 0.3F, 0.4F, 1.0F});
        renderer->draw(list);
        renderer->endFrame();
        return renderer->readPixels();
    };
    // ...shows what the kept pixels show drawn at their own size: exactly for a PNG (scaled as
    // the renderer scales), within rounding for a WebP (averaged by libwebp as it decodes).
    struct Case {
        const char* path;
        int tolerance;
    };
    for (const Case& c : {Case{"Levels/Big", 0}, Case{"Levels/BigWebp", 1}}) {
        SCOPED_TRACE(c.path);
        Resources::clearCache();
        // Set again in each round, because the round before ends at 0.25. It has to come before
        // the loads, which use the scale in force when they are called.
        Resources::setScreenScale(0.5F);
        auto full = Resources::loadTexture(c.path);
        auto screen = Resources::loadTexture(c.path, Resources::PictureSize::Screen);
        ASSERT_TRUE(full && screen);
        EXPECT_EQ(full->width(), 48);
        EXPECT_EQ(screen->width(), 24);
        EXPECT_EQ(screen->height(), 18);
        auto sprite = Resources::loadSprite(c.path, Resources::PictureSize::Screen);
        ASSERT_TRUE(sprite);
        // A sprite asked for at screen size wraps the cached screen texture, not the full one.
        EXPECT_EQ(sprite->texture(), screen);
        const auto shownFull = draw(*full);
        const auto shownScreen = draw(*screen);
        ASSERT_EQ(shownFull.size(), shownScreen.size());
        // The largest difference in any channel of any pixel, so a tolerance of 0 demands
        // identical frames and 1 allows a single step out of 255.
        int worst = 0;
        for (std::size_t i = 0; i < shownFull.size(); ++i) {
            for (const auto channel : {&Color32::r, &Color32::g, &Color32::b, &Color32::a}) {
                worst = std::max(
                    worst, std::abs(int{shownFull[i].*channel} - int{shownScreen[i].*channel}));
            }
        }
        EXPECT_LE(worst, c.tolerance);

        // Prefetched (ahead of need or for later), the same pixels; another scale is another
        // picture.
        for (const auto wanted : {Resources::Wanted::Soon, Resources::Wanted::Later}) {
            // With the picture still cached, the prefetch would do nothing and the load would
            // prove nothing. `screen` survives the clearing, as its shared pointer still owns the
            // pixels.
            Resources::clearCache();
            Resources::prefetchPicture(c.path, Resources::PictureSize::Screen, wanted);
            auto again = Resources::loadTexture(c.path, Resources::PictureSize::Screen);
            ASSERT_TRUE(again);
            EXPECT_TRUE(std::equal(again->pixels().begin(), again->pixels().end(),
                                   screen->pixels().begin(), screen->pixels().end()));
            EXPECT_EQ(Resources::prefetchedCount(), 0);
        }
        Resources::setScreenScale(0.25F);
        // 48 * 0.25 = 12. The picture made at 0.5 is still cached, so a width of 24 here would
        // mean that the cache ignores the scale.
        EXPECT_EQ(Resources::loadTexture(c.path, Resources::PictureSize::Screen)->width(), 12);
    }

    // The scale never magnifies, and a nonsense one is no scale.
    for (const float scale : {2.0F, 0.0F, -1.0F, std::numeric_limits<float>::quiet_NaN()}) {
        Resources::setScreenScale(scale);
        EXPECT_EQ(Resources::screenScale(), 1.0F) << scale;
    }
    // The loop leaves the scale at 1. Both requests then give one object, not two with equal
    // pixels.
    EXPECT_EQ(Resources::loadTexture("Levels/Big", Resources::PictureSize::Screen),
              Resources::loadTexture("Levels/Big"))
        << "at scale 1 a screen picture is the full one";
}

TEST_F(ResourceLoads, StackLayersScaledAsTheyDecodeMustComeFromPicturesOfOneSize) {
    // 8x6 and 9x6 both round to 4x3 at half size; drawn together they would be misaligned.
    assets.writePng("Levels/Base.png", 8, 6);
    assets.writePng("Levels/Wide.png", 9, 6);
    assets.write("Levels/Odd.stack.json", R"({"layers": ["Levels/Base", "Levels/Wide"]})");
    Resources::setScreenScale(0.5F);
    // The sizes compared are those in the files, as the 9x6 and 8x6 of the message show. Comparing
    // the scaled sizes would find 4x3 twice and let the stack through.
    EXPECT_EQ(Resources::loadTexture("Levels/Odd", Resources::PictureSize::Screen), nullptr);
    ASSERT_EQ(log.count(LogSeverity::Error), 1);
    EXPECT_TRUE(log.contains("Levels/Wide.png is 9x6, the picture under it 8x6"))
        << log.lines().front().text;
}

TEST_F(ResourceLoads, PathsThatLeaveTheAssetRootAreRefused) {
    // The file really exists outside the root, so the null for ../outside comes from the refusal
    // and not from a missing file.
    assets.writePng("../outside.png", 2, 2);
    // Levels//Pic and ./Levels/Pic would reach the real picture if the file system resolved them,
    // but they are refused as well, so one asset cannot be cached under several spellings.
    for (const char* path :
         {"../outside", "/tmp/outside", "Levels//Pic", "./Levels/Pic", "Levels\\Pic", ""}) {
        log.clear();
        EXPECT_EQ(Resources::loadSprite(path), nullptr) << path;
        // An absent file logs nothing, so the one error is what tells a refused path from a
        // missing asset.
        EXPECT_EQ(log.count(LogSeverity::Error), 1) << path;
    }
}

namespace {

// Provides a template whose references are paths starting at its own root name. Answers refers to
// Hit, which comes later in the document, and Hit to the inactive Hint, so the wiring can depend
// neither on order nor on the target being active.
struct Instantiation : ::testing::Test {
    Instantiation() {
        // Templates look their component types up in this registry, so it is filled before the
        // first load; a type it does not know is logged as an error.
        registerTransform(Resources::components());
        resourcestest::registerProbes(Resources::components());
        assets.write("Levels/Answers.prefab.json", R"({"name": "Answers",
          "components": [{"type": "Transform", "position": [5, 0, 0]},
                         {"type": "Probe", "peer": {"ref": "Answers/Hit", "component": "Probe"}}],
          "children": [
            {"name": "Hint", "active": false, "components": [{"type": "Probe", "count": 1}]},
            {"name": "Hit", "components": [{"type": "Probe", "target": {"ref": "Answers/Hint"}}]}
          ]})");
    }
    Engine engine;
    AssetDir assets{"instantiation"};
    LogCapture log;
};

} // namespace

TEST_F(Instantiation, CopiesAreIndependentPlacedUnderTheParentAndWiredToThemselves) {
    GameObject& parent = GameObject::create("Picture");
    // An offset parent tells local from world position: a copy keeps its local x of 5 and stands
    // at 100 + 5 = 105.
    parent.transform().setLocalPosition({100, 200, 0});
    auto answers = Resources::loadTemplate("Levels/Answers");
    ASSERT_NE(answers, nullptr);

    GameObject& first = Resources::instantiate(*answers, &parent.transform());
    GameObject& second = Resources::instantiate(*answers, &parent.transform());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(parent.transform().childCount(), 2);
    EXPECT_EQ(&first.transform().parent()->gameObject(), &parent);
    EXPECT_FLOAT_EQ(first.transform().localPosition().x, 5.0F);
    EXPECT_FLOAT_EQ(first.transform().position().x, 105.0F);

    for (GameObject* copy : {&first, &second}) {
        Probe* root = copy->getComponent<Probe>();
        // Children keep the order of the document: Hint is 0 and Hit is 1.
        Probe* hit = copy->transform().getChild(1).gameObject().getComponent<Probe>();
        GameObject& hint = copy->transform().getChild(0).gameObject();
        // References point into the same copy and were set before awake.
        EXPECT_EQ(root->m_peer.get(), hit);
        EXPECT_EQ(root->m_peerAtAwake, "Hit");
        EXPECT_EQ(hit->m_target.get(), &hint);
        EXPECT_FALSE(hint.activeSelf());
        // The component is there, but its awake waits while the object is inactive.
        EXPECT_FALSE(hint.getComponent<Probe>()->hasAwoken());
    }
    // Both copies use the same names under the same parent, so a search by name through the scene
    // could have wired the second copy to the first.
    EXPECT_NE(first.getComponent<Probe>()->m_peer.get(),
              second.getComponent<Probe>()->m_peer.get());

    GameObject& loose = Resources::instantiate(*answers);
    EXPECT_EQ(loose.transform().parent(), nullptr);
    EXPECT_FLOAT_EQ(loose.transform().position().x, 5.0F);
}

TEST_F(Instantiation, ATemplateIsCheckedOnceWhenItLoadsAndItsErrorsAreNotRepeatedByEachCopy) {
    assets.write("Levels/Flawed.prefab.json", R"({"name": "Flawed", "colour": 1,
      "components": [{"type": "Nope"}, {"type": "Probe", "count": "many", "sped": 2, "label": "x"}],
      "children": [{"active": true}, {"name": "Kid", "active": 3}]})");
    auto flawed = Resources::loadTemplate("Levels/Flawed");
    ASSERT_NE(flawed, nullptr);
    // The shape is checked at load: an unknown key, type and field, a nameless child, a bad flag.
    EXPECT_EQ(log.count(LogSeverity::Error), 5);
    EXPECT_TRUE(log.contains("Levels/Flawed.prefab.json: Flawed: unknown component type \"Nope\""));
    EXPECT_TRUE(log.contains("Flawed: Probe.sped: unknown field"));
    log.clear();

    GameObject& first = Resources::instantiate(*flawed);
    ASSERT_EQ(log.lines().size(), 1U) << "the value that does not fit, on the first copy";
    EXPECT_EQ(log.lines()[0].text, "Levels/Flawed.prefab.json: Flawed: Probe.count: expected a "
                                   "whole number, got \"many\"");
    log.clear();
    // The same bad count is met again, but it was reported for the first copy, so building many
    // copies does not flood the log.
    GameObject& second = Resources::instantiate(*flawed);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    for (GameObject* copy : {&first, &second}) {
        Probe* probe = copy->getComponent<Probe>();
        ASSERT_NE(probe, nullptr);
        EXPECT_EQ(probe->m_label, "x") << "what fits still goes in";
        // A value that does not fit leaves its field at the default and costs neither the
        // component nor its other fields.
        EXPECT_EQ(probe->m_count, 0);
        ASSERT_EQ(copy->transform().childCount(), 1) << "only the named child";
        EXPECT_TRUE(copy->transform().getChild(0).gameObject().activeSelf()) << "the default";
    }
}
