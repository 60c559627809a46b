// Pictures wanted Hidden: a texture of their size at once, their pixels decoded behind the first
// frame or made when first looked at, and never a pixel shown or read before it is there.
#include "asset_dir.h"
#include "probe.h"
#include "support/webp_fixture.h"

#include "platform/core/core.h"
#include "platform/registry/transform_fields.h"
#include "platform/render/draw_list.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/resources/resources.h"
#include "platform/resources/scene_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using namespace platform;
using resourcestest::AssetDir;

namespace {

using Size = Resources::PictureSize;
using Pixels = std::vector<Color32>;

/// A picture with a different colour at every pixel, so a wrong or shifted one shows.
std::unique_ptr<Texture2D> pattern(int width, int height, int seed) {
    // The cast cuts each channel to eight bits, so wide pictures wrap: at x = 60 with seed 0, red
    // is 300 - 256 = 44. Alpha takes only the values 255, 215, 175, 135 and 95, so no pixel is
    // fully transparent and a blank picture cannot pass for this one.
    auto picture = std::make_unique<Texture2D>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Pixel (3, 4) with seed 1 gets red 16, green 31, blue 12 ^ 1 = 13 and alpha 255 - (7
            // % 5) * 40 = 175.
            picture->setPixel(x, y,
                              Color32{static_cast<std::uint8_t>(x * 5 + seed),
                                      static_cast<std::uint8_t>(y * 7 + seed * 3),
                                      static_cast<std::uint8_t>((x * y) ^ seed),
                                      static_cast<std::uint8_t>(255 - (x + y) % 5 * 40)});
        }
    }
    return picture;
}

// Copies the pixels, so the result stays usable once the texture is gone. On a pending texture the
// read itself brings the pixels in, so check pixelsPending() before calling this.
Pixels pixelsOf(const Texture2D& texture) {
    return {texture.pixels().begin(), texture.pixels().end()};
}

/// What a headless renderer shows of `texture` drawn into a quad.
Pixels drawn(const Texture2D& texture) {
    // Each call makes a new renderer with the same size, corners, tint and background, so two
    // results can differ only through the texture.
    auto renderer = Renderer::create({RenderMode::Headless, 64, 48});
    DrawList list;
    const Vector2 corners[4] = {{4, 6}, {4, 40}, {52, 40}, {52, 6}};
    list.addQuad(&texture, corners, Color32{255, 255, 255, 255});
    renderer->beginFrame(Color{0.2F, 0.3F, 0.4F, 1.0F});
    renderer->draw(list);
    renderer->endFrame();
    return renderer->readPixels();
}

/// Hands finished background decodes over until none is pending (a decode of these small
/// pictures takes milliseconds; the bound only keeps a broken build from hanging).
void fillUntilDone() {
    // Sleeps only while something is still pending after a fill, so the bound amounts to at least
    // 20 seconds of waiting. Running into it reports nothing here; the caller has to check what
    // came.
    for (int i = 0; i < 20000 && Resources::hiddenPendingCount() > 0; ++i) {
        Resources::fillHidden();
        if (Resources::hiddenPendingCount() > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
}

// The prefetch has to come first and name the same path and size: it is what marks the picture as
// Hidden. A load without it is the eager one that the first test uses for reference.
std::shared_ptr<Texture2D> loadHidden(const std::string& path, Size size = Size::Full) {
    Resources::prefetchPicture(path, size, Resources::Wanted::Hidden);
    return Resources::loadTexture(path, size);
}

// Gives each test the same pictures: Panel and Over (48 by 36, WebP), Mark (40 by 30, PNG) and
// Both, a stack of Panel and Over. The members are built before the constructor body runs, so
// assets.root() can be used there and the log is already capturing.
struct HiddenPictures : ::testing::Test {
    HiddenPictures() {
        testsupport::writeWebp(*pattern(48, 36, 1), assets.root() / "UI/Panel.webp");
        EXPECT_TRUE(pattern(40, 30, 2)->savePng((assets.root() / "UI/Mark.png").string()));
        testsupport::writeWebp(*pattern(48, 36, 3), assets.root() / "UI/Over.webp");
        assets.write("UI/Both.stack.json", R"({"layers": ["UI/Panel", "UI/Over"]})");
    }
    // The screen scale is static state of Resources and outlives the fixture; left at 0.5 it would
    // carry over into later tests.
    ~HiddenPictures() override { Resources::setScreenScale(1.0F); }
    Engine engine;
    AssetDir assets{"hidden_pictures"};
    LogCapture log;
};

} // namespace

// Loads each picture eagerly for reference and then Hidden, and compares size, drawn frame and
// pixels. Three paths at two sizes make six rounds, and the stack has to meet the same
// expectations as the single files.
TEST_F(HiddenPictures, TheyLoadAtTheirSizeUndecodedAndDrawAndReadAsAnEagerLoadWould) {
    Resources::setScreenScale(0.5F);
    for (const char* path : {"UI/Panel", "UI/Mark", "UI/Both"}) {
        for (const Size size : {Size::Full, Size::Screen}) {
            SCOPED_TRACE(std::string(path) + (size == Size::Full ? " full" : " at the screen"));
            // The cache is emptied at the start of the round and again before the hidden load;
            // otherwise that load could return the eager texture, whose pixels are already there.
            // The eager texture lives on through its own shared_ptr.
            Resources::clearCache();
            const auto eager = Resources::loadTexture(path, size);
            ASSERT_TRUE(eager);
            const Pixels eagerPixels = pixelsOf(*eager);
            const Pixels eagerFrame = drawn(*eager);
            Resources::clearCache();

            // Earlier loads have been counted too, so only the difference from this value means
            // anything.
            const int decoded = Resources::picturesDecoded();
            const auto hidden = loadHidden(path, size);
            ASSERT_TRUE(hidden);
            EXPECT_EQ(hidden->width(), eager->width());
            EXPECT_EQ(hidden->height(), eager->height());
            EXPECT_TRUE(hidden->pixelsPending());
            EXPECT_EQ(Resources::picturesDecoded(), decoded) << "nothing decoded at the load";
            // The sprite has to wrap the same texture object and can take its rect from the size
            // alone, with the pixels still pending.
            const auto sprite = Resources::loadSprite(path, size);
            ASSERT_TRUE(sprite);
            EXPECT_EQ(sprite->texture(), hidden);
            EXPECT_FLOAT_EQ(sprite->rect().width, static_cast<float>(eager->width()));

            // The draw comes before any read, so it is the draw that has to bring the pixels. The
            // read after it finds them there, which is why the count rises by one in total, even
            // for the stack with its two layers.
            EXPECT_EQ(drawn(*hidden), eagerFrame) << "drawn before its pixels came: made then";
            EXPECT_EQ(pixelsOf(*hidden), eagerPixels);
            EXPECT_EQ(Resources::picturesDecoded(), decoded + 1);
            // Gives up whatever request is still open for this path and size, so that both counts
            // can be checked at zero and the next round starts without leftovers.
            Resources::dropPrefetched(path, size);
            EXPECT_EQ(Resources::prefetchedCount(), 0);
            EXPECT_EQ(Resources::hiddenPendingCount(), 0);
        }
    }
    EXPECT_EQ(log.count(LogSeverity::Error), 0);
}

// Follows the background path in its order: the loads, then decodeHidden() to let the decodes
// start, then fillHidden() to put finished pixels into their textures. Until decodeHidden() has
// been called, a fill changes nothing.
TEST_F(HiddenPictures, AfterTheFirstFrameTheyDecodeBehindItAndALookBeforeThatGetsThePixelsThen) {
    std::vector<std::string> paths;
    std::vector<Pixels> expected;
    // Seeds 10 to 17 give each slot its own picture, so pixels that land in the wrong texture
    // show. The comparison with the generated pixels is exact, which relies on writeWebp keeping
    // every value unchanged.
    for (int i = 0; i < 8; ++i) {
        paths.push_back("UI/Slot" + std::to_string(i));
        const auto picture = pattern(200, 120, 10 + i);
        testsupport::writeWebp(*picture, assets.root() / (paths.back() + ".webp"));
        expected.push_back(pixelsOf(*picture));
    }
    std::vector<std::shared_ptr<Texture2D>> textures;
    for (const std::string& path : paths) {
        textures.push_back(loadHidden(path));
    }
    const int decoded = Resources::picturesDecoded();
    Resources::fillHidden();
    EXPECT_EQ(Resources::picturesDecoded(), decoded) << "nothing before the first frame";
    EXPECT_EQ(Resources::hiddenPendingCount(), 8);

    Resources::decodeHidden();
    // The last is queued behind the others, or under way: either way its pixels, now.
    EXPECT_EQ(pixelsOf(*textures.back()), expected.back());
    const auto late = loadHidden("UI/Panel"); // loaded after: queued at once
    fillUntilDone();
    EXPECT_EQ(Resources::hiddenPendingCount(), 0);
    for (std::size_t i = 0; i < textures.size(); ++i) {
        // Pending is asked before the pixels are read, because the read would bring in missing
        // pixels itself and hide a texture that was never filled.
        EXPECT_FALSE(textures[i]->pixelsPending()) << i;
        EXPECT_EQ(pixelsOf(*textures[i]), expected[i]) << i;
    }
    EXPECT_EQ(pixelsOf(*late), pixelsOf(*pattern(48, 36, 1)));
    // Eight slots and the late Panel make nine. The slot that was read early is counted once, so
    // its look and its queued decode must not both decode it.
    EXPECT_EQ(Resources::picturesDecoded(), decoded + 9) << "each decoded once";
    EXPECT_EQ(Resources::prefetchedCount(), 0);
    EXPECT_EQ(log.count(LogSeverity::Error), 0);
}

TEST_F(HiddenPictures, AMissingFileIsNullAtItsLoadAndACorruptBodyOneLineWhenDecoded) {
    assets.write("UI/Bmp.png", "BM not a picture we read");
    // The first path has no file, the second a file whose content is no picture in spite of its
    // ending. Both are refused at the load with null, not with an empty texture.
    for (const char* path : {"UI/Absent", "UI/Bmp"}) {
        SCOPED_TRACE(path);
        std::vector<std::string> lines[2];
        // The first pass uses Wanted::Soon and collects the reference in lines[0]; the hidden pass
        // fills lines[1]. Cache and log are emptied before each pass, so every load does its own
        // work and its lines stand alone.
        for (const bool hidden : {false, true}) {
            Resources::clearCache();
            log.clear();
            Resources::prefetchPicture(
                path, Size::Full, hidden ? Resources::Wanted::Hidden : Resources::Wanted::Soon);
            EXPECT_FALSE(Resources::loadTexture(path));
            for (const auto& line : log.lines()) {
                lines[hidden ? 1 : 0].push_back(line.text);
            }
        }
        EXPECT_EQ(lines[1], lines[0]) << "the same null and the same line as ever";
    }
    EXPECT_EQ(Resources::prefetchedCount(), 0);

    // The header is right, the body cut short: a texture of its size, then transparent.
    assets.write("UI/Cut.webp", testsupport::tinyWebp().substr(0, 40));
    // Runs the failing decode both ways: first on demand, set off by getPixel() below, then
    // through the background queue. The transparent result and the single error have to be the
    // same either way.
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background);
        Resources::clearCache();
        log.clear();
        const auto cut = loadHidden("UI/Cut");
        ASSERT_TRUE(cut);
        EXPECT_EQ(cut->width(), 3);
        EXPECT_TRUE(log.lines().empty());
        if (background) {
            Resources::decodeHidden();
            fillUntilDone();
            EXPECT_FALSE(cut->pixelsPending());
        }
        EXPECT_EQ(cut->getPixel(0, 0), Color32(0, 0, 0, 0));
        EXPECT_EQ(cut->getPixel(2, 1), Color32(0, 0, 0, 0));
        EXPECT_EQ(log.count(LogSeverity::Error), 1);
        EXPECT_TRUE(log.contains("UI/Cut.webp"));
        EXPECT_TRUE(log.contains("it stays transparent"));
        // The reference is a new 3 by 2 texture that nothing was written to. This draw is one more
        // look at the failed picture, and the count after it is still one: the failure is not
        // logged again.
        EXPECT_EQ(drawn(*cut), drawn(Texture2D(3, 2))) << "nothing shows";
        EXPECT_EQ(log.count(LogSeverity::Error), 1);
    }
}

TEST_F(HiddenPictures, TexturesOutliveTheCacheAndTheRootWithTheirOwnPixels) {
    const Pixels panel = pixelsOf(*pattern(48, 36, 1));
    // Given up by the cache before its pixels came, decoding or not.
    for (const bool decoding : {false, true}) {
        // After the clear, held still owns the texture, and the fill has to cope with the cache no
        // longer knowing it. Whether or not the decode was queued, the read must give Panel's
        // pixels.
        SCOPED_TRACE(decoding);
        Resources::clearCache();
        const auto held = loadHidden("UI/Panel");
        if (decoding) {
            Resources::decodeHidden();
        }
        Resources::clearCache();
        Resources::fillHidden();
        EXPECT_EQ(pixelsOf(*held), panel);
        EXPECT_EQ(Resources::prefetchedCount(), 0);
    }

    // Another root with a picture of the same name: each texture keeps its own root's.
    Resources::clearCache();
    // The file to decode has to be settled at this load. The second AssetDir changes the root
    // while this decode may still be waiting, and looking the name up again then would find the
    // seed 7 picture.
    const auto first = loadHidden("UI/Panel");
    Resources::decodeHidden();
    AssetDir other("hidden_pictures_other");
    testsupport::writeWebp(*pattern(48, 36, 7), other.root() / "UI/Panel.webp");
    const auto second = loadHidden("UI/Panel");
    Resources::decodeHidden();
    fillUntilDone();
    EXPECT_EQ(pixelsOf(*second), pixelsOf(*pattern(48, 36, 7)));
    EXPECT_EQ(pixelsOf(*first), panel);

    // Dropped as unused while its decode waits: nothing is left waiting for it.
    Resources::clearCache();
    (void)loadHidden("UI/Panel");
    // The test threw its pointer away, so nothing outside Resources holds the texture and
    // unloadUnused() can drop it. The fill then has no texture to hand pixels to and must still
    // leave both counts at zero.
    Resources::decodeHidden();
    EXPECT_GE(Resources::unloadUnused(), 1);
    Resources::fillHidden();
    EXPECT_EQ(Resources::hiddenPendingCount(), 0);
    EXPECT_EQ(Resources::prefetchedCount(), 0);
    EXPECT_EQ(log.count(LogSeverity::Error), 0);
}

TEST_F(HiddenPictures, AQuitWithTheirDecodesWaitingDecodesNoneOfThem) {
    std::vector<std::shared_ptr<Texture2D>> textures;
    // Twelve pictures of 300 by 200 give the queue far more work than one decode. The textures are
    // kept so that one of them can still be read at the end.
    for (int i = 0; i < 12; ++i) {
        const std::string path = "UI/Page" + std::to_string(i);
        testsupport::writeWebp(*pattern(300, 200, i), assets.root() / (path + ".webp"));
        textures.push_back(loadHidden(path));
    }
    const int decoded = Resources::picturesDecoded();
    Resources::decodeHidden();
    Resources::clearCache(); // what the runtime's stop does at a quit
    // One at a time behind the frames: at most the one under way when the quit came finished.
    EXPECT_LE(Resources::picturesDecoded(), decoded + 1);
    // A picture wanted now goes through the same workers: nothing queued is left before it.
    Resources::prefetchPicture("UI/Mark");
    ASSERT_TRUE(Resources::loadTexture("UI/Mark"));
    // Two is the limit: the page that may have been under way at the clear, plus Mark. A higher
    // count would mean that pages given up were decoded after all.
    EXPECT_LE(Resources::picturesDecoded(), decoded + 2);
    EXPECT_EQ(Resources::prefetchedCount(), 0);
    // Still held, they make their pixels when looked at.
    EXPECT_EQ(pixelsOf(*textures[5]), pixelsOf(*pattern(300, 200, 5)));
}

TEST_F(HiddenPictures, ASceneDefersWhatOnlyItsInactiveObjectsShow) {
    // Components are created by their type name in the scene file, so Transform and Probe have to
    // be registered before the load.
    ComponentRegistry registry;
    registerTransform(registry);
    resourcestest::registerProbes(registry);
    assets.writePng("UI/Seen.png", 4, 4);
    assets.writePng("UI/Both.png", 4, 4); // found before the stack of that name
    assets.write("Scenes/T.scene.json", R"({"objects": [
      {"name": "Shown", "components": [{"type": "Probe", "sprite": "UI/Seen"}],
       "children": [{"name": "Closed", "active": false,
                     "components": [{"type": "Probe", "sprite": "UI/Panel"}],
                     "children": [{"name": "Inside",
                                   "components": [{"type": "Probe", "sprite": "UI/Mark"}]},
                                  {"name": "Shared",
                                   "components": [{"type": "Probe", "sprite": "UI/Both"}]}]}]},
      {"name": "Open", "components": [{"type": "Probe", "sprite": "UI/Both"}]}
    ]})");
    // Seen and Both are named by shown objects and decoded during the load; Panel and Mark stay
    // pending. Inside is not marked inactive itself, but its parent Closed is, and that is enough
    // to defer Mark.
    const int decoded = Resources::picturesDecoded();
    ASSERT_TRUE(SceneLoader(registry).load("Scenes/T"));
    // By hierarchy path, inactive objects too.
    auto texture = [](const std::string& path) -> std::shared_ptr<Texture2D> {
        GameObject* go = nullptr;
        std::size_t from = 0;
        // For "Shown/Closed" the first round cuts at 5 and goes on from 6. The second finds no
        // slash, so min() turns npos into the length 12; from becomes 13 and the loop ends.
        while (from <= path.size()) {
            const std::size_t slash = std::min(path.find('/', from), path.size());
            const std::string name = path.substr(from, slash - from);
            GameObject* next = nullptr;
            // go is null only in the first round, which searches the roots; a name that is not
            // found returns below, so later rounds can rely on go and search its children. Among
            // equal names the last one wins.
            if (go == nullptr) {
                for (GameObject* root : Engine::current().scene().roots()) {
                    next = root->name() == name ? root : next;
                }
            } else {
                for (int i = 0; i < go->transform().childCount(); ++i) {
                    GameObject& kid = go->transform().getChild(i).gameObject();
                    next = kid.name() == name ? &kid : next;
                }
            }
            go = next;
            if (go == nullptr) {
                ADD_FAILURE() << "no " << path;
                return nullptr;
            }
            from = slash + 1;
        }
        auto* probe = go->getComponent<resourcestest::Probe>();
        return probe != nullptr && probe->m_sprite ? probe->m_sprite->texture() : nullptr;
    };
    // Stops the test here if one is missing, since the lines below dereference the results
    // unchecked. They ask only for size and pending state, because reading pixels would raise the
    // decode count.
    ASSERT_TRUE(texture("Shown") && texture("Shown/Closed") && texture("Shown/Closed/Inside") &&
                texture("Open"));
    EXPECT_FALSE(texture("Shown")->pixelsPending());
    EXPECT_FALSE(texture("Open")->pixelsPending()) << "named by a shown object too";
    EXPECT_TRUE(texture("Shown/Closed")->pixelsPending());
    EXPECT_TRUE(texture("Shown/Closed/Inside")->pixelsPending()) << "under an inactive parent";
    EXPECT_EQ(texture("Shown/Closed/Inside")->width(), 40);
    EXPECT_EQ(Resources::picturesDecoded(), decoded + 2);
    EXPECT_EQ(Resources::prefetchedCount(), 0);
    // These are Panel and Mark. Their prefetch requests are used up, as the line above shows, yet
    // their pixels are still to come: the two counts track different things.
    EXPECT_EQ(Resources::hiddenPendingCount(), 2);
    EXPECT_EQ(log.count(LogSeverity::Error), 0);
}
