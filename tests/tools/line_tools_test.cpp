#include "tools/draw.h"
#include "tools/draw_line_tools.h"
#include "tools/example.h"
#include "tools/gl_paint.h"
#include "tools/grid_line.h"
#include "tools/line.h"

#include "platform/render/camera.h"
#include "platform/render/immediate_lines.h"
#include "platform/render/quad_renderer.h"
#include "platform/render/texture.h"
#include "platform/resources/material.h"
#include "tools_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using platform::Color32;
using platform::Input;
using platform::Vector2;

const Color32 kBlack{0, 0, 0, 255};
const Color32 kGreen{0, 255, 0, 255};
const Color32 kRed{255, 0, 0, 255};

/// A 200 x 100 window with a full-screen main camera cleared to black.
struct CameraWorld : toolstest::World {
    CameraWorld() : World(200, 100) {
        cameraObject = &platform::GameObject::create("Main Camera");
        cameraObject->setTag(platform::Camera::kMainCameraTag);
        camera = &cameraObject->addComponent<platform::Camera>();
        camera->setOrthographic(true);
        camera->setBackgroundColor(platform::Color::black());
        platform::destroyImmediate(canvasObject); // nothing over the camera
    }
    ~CameraWorld() { GridLine::isShowGridLine = false; }
    using GridLine = inkpass::GridLine;

    void press(Vector2 at, int button = Input::kMouseLeft) {
        Input::queueMouseButton(button, true, at);
        tick();
    }
    void moveTo(Vector2 at) {
        Input::queueMouseMove(at);
        tick();
    }
    void release(Vector2 at, int button = Input::kMouseLeft) {
        Input::queueMouseButton(button, false, at);
        tick();
    }

    platform::GameObject* cameraObject = nullptr;
    platform::Camera* camera = nullptr;
};

/// The brightest pixel of (x, y) and the rows next to it: lines given in viewport fractions
/// such as 0.6 may land a row off their exact pixel.
Color32 brightestNear(const toolstest::World& world, int x, int y) {
    Color32 best = world.at(x, y);
    for (int row = std::max(0, y - 1); row <= std::min(world.height - 1, y + 1); ++row) {
        if (world.at(x, row).r + world.at(x, row).g > best.r + best.g) {
            best = world.at(x, row);
        }
    }
    return best;
}

/// An example tool on the camera, pressed at (20, 60) and dragged to (100, 60), a frame drawn
/// after each step.
inkpass::example& dragFrom20To100(CameraWorld& world) {
    auto& ex = world.cameraObject->addComponent<inkpass::example>();
    ex.lineMaterial = std::make_shared<platform::Material>();
    world.draw();
    world.press({20, 60});
    world.draw();
    world.moveTo({100, 60});
    world.draw();
    return ex;
}

int countColour(const std::vector<Color32>& pixels, Color32 colour) {
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), colour));
}

TEST(GridLine, TenByTenLinesWithNoneOnTheRightOrTopEdge) {
    CameraWorld world;
    world.cameraObject->addComponent<inkpass::GridLine>();
    world.draw();
    EXPECT_EQ(countColour(world.pixels, kGreen), 0); // off until the right button
    world.press({50, 50}, Input::kMouseRight);
    world.draw();
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(world.at(i * 20, 55), kGreen) << "vertical " << i;
        EXPECT_EQ(brightestNear(world, 15, i * 10), kGreen) << "horizontal " << i;
    }
    EXPECT_EQ(world.at(199, 55), kBlack);
    EXPECT_EQ(world.at(15, 99), kBlack);
    EXPECT_EQ(world.at(15, 55), kBlack);
    platform::Input::queueKey(platform::KeyCode::Escape, true);
    world.tick();
    world.draw();
    EXPECT_EQ(countColour(world.pixels, kGreen), 0);
}

TEST(GridLine, TheSwitchIsSharedByEveryGrid) {
    CameraWorld world;
    auto& a = world.cameraObject->addComponent<inkpass::GridLine>();
    world.tick();
    ASSERT_NE(a.lineMaterial, nullptr); // made in code when the scene gives none
    inkpass::GridLine::isShowGridLine = true;
    auto& second = platform::GameObject::create("Second").addComponent<platform::Camera>();
    second.setRect({0.5F, 0, 0.5F, 1});
    second.setDepth(1);
    second.gameObject().addComponent<inkpass::GridLine>();
    world.draw();
    // The second camera's grid spans its own half: a line at x = 100 + 10.
    EXPECT_EQ(world.at(110, 55), kGreen);
}

TEST(Draw, PaintsHundredOverlappingSquaresAlongEachPair) {
    CameraWorld world;
    auto& go = platform::GameObject::create("Canvas Quad");
    go.addComponent<platform::QuadRenderer>();
    auto& draw = go.addComponent<inkpass::Draw>();
    world.tick();
    draw.mousePoints = {{0.5F, 0.5F}, {0.51F, 0.5F}}; // 1 % of the width apart: 2 pixels
    draw.CreatTexture();
    ASSERT_NE(draw.texture, nullptr);
    EXPECT_EQ(draw.texture->width(), 200);
    EXPECT_EQ(draw.texture->height(), 100);
    int painted = 0;
    for (const Color32 p : draw.texture->pixels()) {
        painted += p == kBlack ? 1 : 0;
    }
    // Squares [x - 1, x + 1) x [49, 51) around x = 100 (t < 0.5) and 101: columns 99..101.
    EXPECT_EQ(painted, 6);
    EXPECT_EQ(draw.texture->getPixel(99, 49), kBlack);
    EXPECT_EQ(draw.texture->getPixel(101, 50), kBlack);
    EXPECT_EQ(draw.texture->getPixel(102, 50).a, 0);
    ASSERT_NE(draw.targetMaterial, nullptr);
    EXPECT_EQ(draw.targetMaterial->texture, draw.texture);
    // The renderer's own material got it, not the shared one.
    auto* quad = go.getComponent<platform::QuadRenderer>();
    ASSERT_NE(quad, nullptr);
    EXPECT_EQ(quad->sharedMaterial(), draw.targetMaterial);
}

TEST(Draw, AStrokeIsLinedWhileHeldAndPaintedOnTheQuadWhenReleased) {
    CameraWorld world;
    world.camera->setOrthographicSize(50); // one world unit a pixel
    world.cameraObject->transform().setPosition({100, 50, -10});
    auto& go = platform::GameObject::create("Canvas Quad");
    go.transform().setPosition({100, 50, 0});
    go.addComponent<platform::QuadRenderer>().setSize({200, 100});
    go.getComponent<platform::QuadRenderer>()->setColor(platform::Color::white());
    auto& draw = go.addComponent<inkpass::Draw>();
    draw.painterColor = platform::Color::red();
    world.tick();
    world.press({20, 30});
    world.moveTo({180, 30});
    world.draw(); // the stroke so far as a line over the quad
    EXPECT_EQ(draw.mousePoints.size(), 2U);
    EXPECT_EQ(world.at(100, 30), kRed);
    world.release({180, 30});
    EXPECT_TRUE(draw.mousePoints.empty());
    world.draw(); // now painted into the texture, on the quad
    EXPECT_EQ(world.at(100, 30), kRed);
    EXPECT_EQ(world.at(100, 29), kRed);   // two pixels thick
    EXPECT_EQ(world.at(100, 60), kBlack); // unpainted texels are clear: the camera's clear
}

TEST(Line, DrawsFromWhereTheButtonWentDownToWhereItCameUp) {
    CameraWorld world;
    auto& line = world.cameraObject->addComponent<inkpass::Line>();
    line.mat = std::make_shared<platform::Material>();
    world.tick();
    EXPECT_EQ(line.mat->color, platform::Color::red()); // set from `color` at start
    world.press({20, 40});
    world.draw();
    EXPECT_EQ(countColour(world.pixels, kRed), 0);
    world.release({180, 40});
    world.draw();
    EXPECT_TRUE(line.isReady);
    EXPECT_EQ(world.at(100, 40), kRed);
    EXPECT_EQ(world.at(100, 42), kBlack);
}

TEST(Line, WithoutAMaterialItSaysSoOnceAndDrawsNothing) {
    CameraWorld world;
    platform::LogCapture log;
    world.cameraObject->addComponent<inkpass::Line>();
    world.press({20, 40});
    world.release({180, 40});
    world.draw();
    world.draw();
    EXPECT_EQ(log.count(platform::LogSeverity::Error), 1);
    EXPECT_EQ(countColour(world.pixels, kRed), 0);
}

TEST(Example, DragsBecomeHalfTransparentLinesUntilEndLinesIsClicked) {
    CameraWorld world;
    inkpass::example& ex = dragFrom20To100(world);
    world.moveTo({180, 60});
    world.draw();
    EXPECT_TRUE(ex.canDrawLines);
    EXPECT_EQ(ex.temppos.size(), 2U);
    ASSERT_FALSE(ex.posAL.empty());
    const Color32 lit = brightestNear(world, 140, 60);
    EXPECT_GT(lit.r, 100); // white at half alpha over black
    EXPECT_EQ(lit.r, lit.b);
    world.release({180, 60});
    world.draw();
    // The button "End Lines" at GUI (150, 0), 100 x 50: window y 50..100 from the bottom.
    world.press({190, 80});
    world.release({190, 80});
    EXPECT_FALSE(ex.canDrawLines);
    EXPECT_TRUE(ex.posAL.empty());
}

// Every frame drawn after the camera adds the line from the last point to the pointer: at rest
// that is the same line again, which is kept once (else the list, and every frame's drawing of
// it, would grow for as long as drawing stays on).
TEST(Example, APointerAtRestAddsNoMoreLinesFrameAfterFrame) {
    CameraWorld world;
    inkpass::example& ex = dragFrom20To100(world);
    world.tick();
    world.draw();
    const std::size_t lines = ex.posAL.size();
    for (int frame = 0; frame < 30; ++frame) {
        world.tick();
        world.draw();
    }
    EXPECT_TRUE(ex.canDrawLines);
    EXPECT_EQ(ex.posAL.size(), lines);
    world.moveTo({150, 60});
    world.draw();
    EXPECT_GT(ex.posAL.size(), lines) << "a move still adds its line";
}

TEST(DrawLineTools, BuildsThePolylineInTheGuiPassesAndClearsOnRelease) {
    CameraWorld world;
    auto& tools = platform::GameObject::create("Tools").addComponent<inkpass::DrawLineTools>();
    tools.lineMaterial = std::make_shared<platform::Material>();
    platform::LogCapture log;
    world.press({20, 20});
    EXPECT_TRUE(tools.beginDraw);
    EXPECT_TRUE(log.contains("。。。 000 "));
    EXPECT_TRUE(log.contains("。。。 444 ")); // the press's Layout pass came before it
    EXPECT_TRUE(log.contains("。。。 555 "));
    world.moveTo({100, 20});
    world.moveTo({100.05F, 20}); // closer than `interval` to the last point: not added
    world.moveTo({180, 20});
    ASSERT_EQ(tools.posList.size(), 2U);
    EXPECT_FLOAT_EQ(tools.posList[0].x, 0.5F);
    EXPECT_FLOAT_EQ(tools.posList[1].y, 0.2F);
    world.draw();
    EXPECT_EQ(world.at(140, 20), (Color32{255, 255, 255, 255}));
    log.clear();
    world.release({180, 20});
    EXPECT_FALSE(tools.beginDraw);
    EXPECT_TRUE(tools.posList.empty());
    EXPECT_TRUE(log.contains("。。。 444 "));
    log.clear();
    world.draw(); // a frame's Layout and Repaint passes, nothing to draw any more
    EXPECT_TRUE(log.contains("。。。 444 "));
    EXPECT_FALSE(log.contains("。。。 555 "));
}

TEST(GLPaint, SetsUpItsSquareAndDrawsNothing) {
    CameraWorld world;
    auto& paint = platform::GameObject::create("Paint").addComponent<inkpass::GLPaint>();
    world.tick();
    EXPECT_EQ(paint.tempList.size(), 4U);
    EXPECT_FLOAT_EQ(paint.tempList[2].x, 3.0F);
    inkpass::GLPaint::CreateLineMaterial();
    EXPECT_EQ(inkpass::GLPaint::lineMaterial, nullptr);
    world.draw();
    EXPECT_EQ(countColour(world.pixels, kBlack), 200 * 100);
}

} // namespace
