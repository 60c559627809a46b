// The tools' showcase scene (Scenes/Tools), loaded from the build's assets and run headless.
#include "platform/render/camera.h"
#include "platform/render/texture.h"
#include "platform/resources/engine_components.h"
#include "platform/resources/scene_loader.h"
#include "platform/ui/rect_transform.h"
#include "support/test_files.h"
#include "tools/draw_2d_ui_line.h"
#include "tools/follow_camera.h"
#include "tools/hit_effects.h"
#include "tools_fixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <span>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;
using platform::Color32;
using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

// Loads the real scene into a World. The resource root and both component registrations come
// before the load, because the loader builds components from that registry. The constructor also
// runs one frame, which timed tests must count.
struct Showcase : toolstest::World {
    explicit Showcase(const std::string& assets = INKPASS_TEST_ASSETS) {
        platform::Resources::setRoot(assets);
        platform::Resources::clearCache();
        platform::Application::setDataPath(assets);
        platform::registerEngineComponents(platform::Resources::components());
        inkpass::registerGameComponents(platform::Resources::components());
        loaded = platform::SceneLoader().load("Scenes/Tools");
        tick();
    }
    // Insets and the resource cache are static, so a simulated notch or templates from a copied
    // asset folder would reach later tests.
    ~Showcase() {
        platform::Screen::setSafeAreaInsets({});
        platform::Resources::clearCache();
    }
    [[nodiscard]] GameObject& object(const char* path) {
        GameObject* go = engine.scene().find(path);
        if (go == nullptr) {
            // Throws because a fatal gtest assertion cannot be used in a function that returns a
            // value; the test then fails with the path instead of dereferencing null.
            throw std::runtime_error(std::string("no ") + path);
        }
        return *go;
    }
    [[nodiscard]] inkpass::Draw2DUILine& pixelLine() {
        auto* line = object("Canvas/PixelLine").getComponent<inkpass::Draw2DUILine>();
        if (line == nullptr) {
            throw std::runtime_error("Canvas/PixelLine has no Draw2DUILine");
        }
        return *line;
    }
    // A view into the texture's own pixels, not a copy, so read it before ticking further.
    [[nodiscard]] std::span<const Color32> shownLine() {
        const auto& texture = pixelLine().m_BgTexture;
        if (!texture) {
            throw std::runtime_error("the pixel line has no texture");
        }
        return texture->pixels();
    }
    /// The pixel line's buffer as it will be once fully drawn.
    [[nodiscard]] std::vector<Color32> finishedLine() {
        const inkpass::Draw2DUILine& line = pixelLine();
        // Works on a copy of the background. The base line goes in first and the main segments
        // after it, in point order, so the later colour wins wherever they cross.
        std::vector<Color32> buffer = line.m_PixelsBg;
        auto put = [&buffer](const std::vector<inkpass::PixelInfo>& list) {
            for (const auto& p : list) {
                buffer[static_cast<std::size_t>(p.index)] = p.color;
            }
        };
        const float middle = static_cast<float>(line.heightPixels) * 0.5F;
        put(line.DrawLine({0, middle}, {static_cast<float>(line.widthPixels), middle},
                          line.BaseLineColor));
        // Written as i + 1 < size because size() - 1 would wrap round on an empty point list.
        for (std::size_t i = 0; i + 1 < line.m_ListPoints.size(); ++i) {
            put(line.DrawLine(line.m_ListPoints[i], line.m_ListPoints[i + 1],
                              Color32::fromColor(line.MainLineColor)));
        }
        return buffer;
    }
    // Press and release are queued in separate frames, so the tap spans two updates; each call
    // advances the world by two frames.
    void tap(Vector2 at) {
        platform::Input::queueTouch(0, platform::TouchPhase::Began, at);
        tick();
        platform::Input::queueTouch(0, platform::TouchPhase::Ended, at);
        tick();
    }
    bool loaded = false;
};

// Walks the length of a, so b must be at least as long.
int differing(const std::vector<Color32>& a, std::span<const Color32> b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        n += a[i] != b[i] ? 1 : 0;
    }
    return n;
}

TEST(Showcase, LoadsCleanAndEveryToolRuns) {
    // Captures from before the scene loads, so loading messages are checked too.
    platform::LogCapture log;
    Showcase world;
    ASSERT_TRUE(world.loaded);
    world.tick(30);
    for (const auto& line : log.lines()) {
        EXPECT_LT(static_cast<int>(line.severity), static_cast<int>(platform::LogSeverity::Warning))
            << line.text;
    }
    // The width fit: 6.4 units across a 9:16 window.
    auto* main = platform::Camera::main();
    ASSERT_NE(main, nullptr);
    // The orthographic size is half the view's height: with an aspect of 540 / 960 = 0.5625, 6.4 /
    // 1.125 gives about 5.69.
    EXPECT_NEAR(main->orthographicSize(), 6.4F / (2 * 540.0F / 960.0F), 1e-3F);
    // The chase camera follows the car round its circle, trailing its place behind the car
    // by what 6 % a step leaves at the car's 8.4 units a second.
    auto& chase = *world.object("ChaseCamera").getComponent<inkpass::FollowCamera>();
    const Vector3 start = chase.transform().position();
    world.tick(60);
    EXPECT_GT(Vector3::distance(chase.transform().position(), start), 8.0F);
    // The gap levels off where 6 % of it equals the distance moved per step: about 8.4 / 60 / 0.06
    // = 2.3 units at 60 steps a second, or 2.8 at 50. The bound of 4 leaves room for either.
    EXPECT_LT(Vector3::distance(chase.transform().position(), chase.tempPos), 4.0F);
    world.draw();
    // Each camera cleared its own region: the chase view's sky, the free view's backdrop.
    EXPECT_EQ(world.at(270, 690), (Color32{140, 184, 230, 255}));
}

TEST(Showcase, ThePixelLineIsPartlyDrawnHalfwayAndWhollyAfterItsTime) {
    Showcase world;
    const std::vector<Color32> finished = world.finishedLine();
    const int total = differing(world.pixelLine().m_PixelsBg, finished);
    // Guards the fractions below: with few or no changed pixels they would prove little.
    ASSERT_GT(total, 500);
    // The constructor's frame plus these 89 make 90, and 90 / 60 = 1.5 s; the 95 that follow bring
    // it to 185 frames, about 3.08 s.
    world.tick(89); // 1.5 s of 3
    const int half = differing(world.pixelLine().m_PixelsBg, world.shownLine());
    EXPECT_GT(half, total / 3);
    EXPECT_LT(half, total * 2 / 3);
    world.tick(95); // past 3 s
    EXPECT_EQ(differing(finished, world.shownLine()), 0);
    // On screen one texel is one window pixel, from (10, 730): the vertical segment x = 60
    // from y = 20 up, the base line at y = 80.
    world.draw();
    // Subtracting the origin (10, 730) gives texel (60, 70), on the vertical segment. The next two
    // points are texels (30, 80), on the base line, and (30, 70), on plain background.
    EXPECT_EQ(world.at(70, 800), (Color32{217, 26, 26, 255}));
    EXPECT_EQ(world.at(40, 810), (Color32{26, 26, 26, 255}));
    EXPECT_EQ(world.at(40, 800), (Color32{247, 245, 230, 255}));
}

TEST(Showcase, TapsSpawnDirtOnTheGroundAndSparksOnTheTarget) {
    Showcase world;
    GameObject& parent = world.object("Canvas/EffectsParent");
    world.tap({100, 120});
    world.tap({470, 120});
    // The first effect must still exist once the second tap is done; children are in spawn order,
    // so index 0 belongs to the first tap.
    ASSERT_EQ(parent.transform().childCount(), 2);
    EXPECT_EQ(parent.transform().getChild(0).gameObject().name(), "DirtBulletHit");
    EXPECT_EQ(parent.transform().getChild(1).gameObject().name(), "Effect_Spark03");
    EXPECT_NEAR(Vector3::distance(parent.transform().getChild(1).position(), {470, 120, 0}), 0,
                1e-3F);
}

TEST(Showcase, ASimulatedNotchMovesTheHeaderDownByItsHeight) {
    Showcase world;
    auto& header = toolstest::World::rect(world.object("Canvas/SafeArea/Header"));
    Vector3 before[4];
    header.getWorldCorners(before);
    platform::Screen::setSafeAreaInsets({80, 0, 0, 0});
    world.tick();
    Vector3 after[4];
    header.getWorldCorners(after);
    EXPECT_NEAR(after[2].y, before[2].y - 80, 1e-3F);
    // Checking the bottom edge as well as the top shows that the header moved without changing
    // height.
    EXPECT_NEAR(after[0].y, before[0].y - 80, 1e-3F);
    EXPECT_NEAR(after[2].x, before[2].x, 1e-3F);
}

TEST(Showcase, AMalformedFieldIsOneLineNamingFileObjectAndField) {
    const fs::path root = testsupport::freshDir("tools", "showcase_copy");
    for (const auto& entry : fs::directory_iterator(INKPASS_TEST_ASSETS)) {
        if (entry.path().filename() != "Scenes") {
            // Links the other assets rather than copying them. Scenes is left out so that the
            // edited file goes into a real directory and not through a link into the shared
            // assets.
            fs::create_directory_symlink(entry.path(), root / entry.path().filename());
        }
    }
    std::ifstream in(fs::path(INKPASS_TEST_ASSETS) / "Scenes/Tools.scene.json");
    // The ordered variant keeps the keys in file order, so apart from formatting the copy differs
    // only in the edited field.
    auto scene = nlohmann::ordered_json::parse(in);
    for (auto& object : scene["objects"]) {
        if (object["name"] == "ChaseCamera") {
            // Picks the component by position: FollowCamera has to stay third in this object's
            // list, or the bad value lands in another component.
            object["components"][2]["moveTime"] = "fast";
        }
    }
    fs::create_directories(root / "Scenes");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // scene is loaded.
    std::ofstream(root / "Scenes/Tools.scene.json") << scene.dump(1);
    platform::LogCapture log;
    Showcase world(root.string());
    ASSERT_TRUE(world.loaded);
    ASSERT_EQ(log.count(platform::LogSeverity::Error), 1);
    EXPECT_TRUE(log.contains(
        R"(Scenes/Tools.scene.json: ChaseCamera: FollowCamera.moveTime: expected a number, got "fast")"))
        << log.lines().front().text;
    // The rest of the scene is there, the field keeps its default.
    EXPECT_FLOAT_EQ(world.object("ChaseCamera").getComponent<inkpass::FollowCamera>()->moveTime, 3);
}

} // namespace
