/*
 * Checks cameras from the arithmetic of point conversion to finished pixels, in a headless window
 * of 200 x 100. The fixture puts cameras and quads into the engine's scene; draw() lets the camera
 * renderer fill a draw list, renders that list and reads the pixels back. Conversion tests compare
 * with values worked out by hand, while drawing tests sample pixels on both sides of an expected
 * edge. The screen size and the queue of immediate lines are global, so the fixture sets the size
 * first and puts both back in order afterwards.
 */
#include "platform/core/core.h"
#include "platform/render/camera.h"
#include "platform/render/camera_renderer.h"
#include "platform/render/draw_list.h"
#include "platform/render/immediate_lines.h"
#include "platform/render/quad_renderer.h"
#include "platform/render/render_callbacks.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/resources/material.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace platform;

namespace {

constexpr float kTolerance = 1e-3F;

void expectNear(Vector3 actual, Vector3 expected, float tolerance = kTolerance) {
    // Compared per component, so a failure names the axis that is off.
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// A 200 x 100 window with one camera.
struct View : ::testing::Test {
    View() { Screen::setSize(200, 100); }
    // Screen size and queued lines outlive the fixture. One test leaves a line in the queue on
    // purpose, which would otherwise turn up in a later one.
    ~View() override {
        Screen::setSize(1080, 1920);
        GL::clear();
    }

    Camera& makeCamera(const char* name = "Camera") {
        GameObject& go = GameObject::create(name);
        return go.addComponent<Camera>();
    }
    static QuadRenderer& makeQuad(Vector3 position, Vector2 size, Color color) {
        GameObject& go = GameObject::create("Quad");
        go.transform().setPosition(position);
        auto& quad = go.addComponent<QuadRenderer>();
        quad.setSize(size);
        quad.setColor(color);
        return quad;
    }
    std::vector<Color32> draw() {
        // The list is kept between calls, so without this a second draw() in one test would repeat
        // the first one's quads.
        list.clear();
        cameras.appendCameras(engine.scene(), list);
        // Clears the whole window to black, which is what pixels outside a camera's viewport keep.
        renderer->beginFrame(Color::black());
        renderer->draw(list);
        renderer->endFrame();
        return renderer->readPixels();
    }
    static Color32 at(const std::vector<Color32>& pixels, int x, int y) {
        // The pixels start with the top row, while y counts from the bottom as in screen
        // coordinates. For (5, 5) the index is (99 - 5) * 200 + 5 = 18805.
        return pixels[static_cast<std::size_t>(99 - y) * 200 + static_cast<std::size_t>(x)];
    }

    Engine engine;
    // The size has to match the one given to Screen and the 99 and 200 used in at().
    std::unique_ptr<Renderer> renderer = Renderer::create({RenderMode::Headless, 200, 100});
    CameraRenderer cameras;
    DrawList list;
};

const Color32 kBlack{0, 0, 0, 255};
const Color32 kRed{255, 0, 0, 255};
const Color32 kBlue{0, 0, 255, 255};

TEST_F(View, OrthographicPointsMapLinearlyAcrossTheViewport) {
    Camera& camera = makeCamera();
    camera.setOrthographic(true);
    camera.setOrthographicSize(5); // 10 high, 20 wide on a 2:1 window
    camera.transform().setPosition({1, 2, -10});
    expectNear(camera.worldToScreenPoint({1, 2, 0}), {100, 50, 10});
    // One unit is 10 pixels here. The point lies 10 units right of the camera and 5 above it: 100
    // + 100 = 200 and 50 + 50 = 100. The third value is the distance ahead, 3 + 10 = 13.
    expectNear(camera.worldToScreenPoint({11, 7, 3}), {200, 100, 13});
    expectNear(camera.worldToViewportPoint({-9, -3, 0}), {0, 0, 10});
    // 50 pixels right of the centre are 5 units and 25 below it are 2.5, so x is 1 + 5, y is 2 -
    // 2.5 and z is -10 + 4.
    expectNear(camera.screenToWorldPoint({150, 25, 4}), {6, -0.5F, -6});
    const Ray ray = camera.screenPointToRay({0, 100});
    expectNear(ray.direction, {0, 0, 1});
    // An orthographic ray starts at its own pixel's place on the near plane. The top left corner
    // is 10 units left of the camera and 5 above it.
    expectNear(ray.origin, {-9, 7, -10 + camera.nearClipPlane()});
}

TEST_F(View, PerspectivePointsShrinkWithDistanceAndRoundTrip) {
    Camera& camera = makeCamera();
    camera.setFieldOfView(90); // at distance d the view is 2d high, 4d wide
    camera.transform().setPosition({0, 0, 0});
    // At distance 2 the view reaches 4 to the side and 2 up, so this point is the top right
    // corner. At distance 4 it reaches 8 to the side, which puts x = -8 on the left edge.
    expectNear(camera.worldToViewportPoint({4, 2, 2}), {1, 1, 2});
    expectNear(camera.worldToViewportPoint({-8, 0, 4}), {0, 0.5F, 4});
    const Vector3 world{1.5F, -0.7F, 6};
    // The way back works because the screen point carries its distance as z; x and y alone would
    // fix just a ray.
    expectNear(camera.screenToWorldPoint(camera.worldToScreenPoint(world)), world);
    // Turned to look along +x, the world's +x is straight ahead.
    camera.transform().setEulerAngles({0, 90, 0});
    expectNear(camera.worldToViewportPoint({5, 0, 0}), {0.5F, 0.5F, 5});
    const Ray ray = camera.screenPointToRay({100, 50});
    expectNear(ray.direction, {1, 0, 0});
}

// Drawing by matrix and converting single points must agree, or a click would miss what is seen at
// that pixel. The camera is turned and moved so that a wrong order of rotation and translation
// shows.
TEST_F(View, ProjectionMatrixAgreesWithThePointConversions) {
    Camera& camera = makeCamera();
    camera.transform().setPosition({3, 1, -4});
    camera.transform().setEulerAngles({10, 20, 0});
    const Matrix4x4 vp = camera.projectionMatrix() * camera.worldToCameraMatrix();
    for (const Vector3 p : {Vector3{3, 1, 2}, Vector3{5, 2, 7}, Vector3{0, -1, 3}}) {
        const Vector3 ndc = vp.multiplyPoint(p);
        const Vector3 viewport = camera.worldToViewportPoint(p);
        // Normalized device coordinates run from -1 to 1 and viewport coordinates from 0 to 1, so
        // -1 maps to 0 and 1 maps to 1.
        EXPECT_NEAR((ndc.x + 1) / 2, viewport.x, kTolerance);
        EXPECT_NEAR((ndc.y + 1) / 2, viewport.y, kTolerance);
    }
}

TEST_F(View, ARectPlacesTheViewportInTheWindow) {
    Camera& camera = makeCamera();
    camera.setOrthographic(true);
    camera.setRect({0.5F, 0, 0.5F, 0.5F}); // the bottom-right quarter: 100 x 50 pixels
    EXPECT_EQ(camera.pixelRect(), (Rect{100, 0, 100, 50}));
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0F);
    // The viewport's centre is 100 + 0.5 * 100 across and 0.5 * 50 up. The next check goes the
    // other way: pixel (100, 50) is the viewport's top left corner.
    expectNear(camera.viewportToScreenPoint({0.5F, 0.5F, 1}), {150, 25, 1});
    expectNear(camera.screenToViewportPoint({100, 50, 0}), {0, 1, 0});
}

TEST_F(View, MainIsTheTaggedCameraAndAllCamerasGoByDepth) {
    Camera& a = makeCamera("A");
    Camera& b = makeCamera("B");
    Camera& c = makeCamera("C");
    // "B" keeps its default depth, which sorts between -1 and 2. The order asked for below
    // therefore differs from the order of creation.
    a.setDepth(2);
    c.setDepth(-1);
    // There is no fallback: untagged cameras do not become the main one, and a disabled camera
    // loses the role even with its tag.
    EXPECT_EQ(Camera::main(), nullptr);
    b.gameObject().setTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::main(), &b);
    EXPECT_EQ(Camera::allCameras(engine.scene()), (std::vector<Camera*>{&c, &b, &a}));
    b.setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(engine.scene()), (std::vector<Camera*>{&c, &a}));
}

TEST_F(View, CamerasDrawQuadsFarthestFirstInsideTheirViewport) {
    Camera& camera = makeCamera();
    camera.setOrthographic(true);
    camera.setOrthographicSize(5);
    camera.setBackgroundColor(Color::blue());
    // With 10 pixels per unit and the centre at x = 50, the green quad covers pixels 30 to 70 and
    // the red one 40 to 80. So 35 is green alone, 75 is red alone and 85 lies past both.
    camera.setRect({0, 0, 0.5F, 1}); // the left half: 100 x 100 pixels, 10 x 10 units
    camera.transform().setPosition({0, 0, -10});
    makeQuad({0, 0, 5}, {4, 4}, Color::green()); // farther: under the red one
    makeQuad({1, 0, 0}, {4, 4}, Color::red());
    const auto pixels = draw();
    EXPECT_EQ(at(pixels, 5, 5), kBlue);     // the clear
    EXPECT_EQ(at(pixels, 150, 50), kBlack); // outside the viewport
    EXPECT_EQ(at(pixels, 75, 50), kRed);    // x from -1 to 3 units: pixels 40 to 80
    EXPECT_EQ(at(pixels, 85, 50), kBlue);
    EXPECT_EQ(at(pixels, 35, 50), (Color32{0, 255, 0, 255})); // only the green quad reaches here
}

TEST_F(View, PerspectiveQuadsCrossingTheCameraAreClippedNotWrapped) {
    Camera& camera = makeCamera();
    camera.setFieldOfView(90);
    camera.setBackgroundColor(Color::black());
    camera.transform().setPosition({0, 1, 0});
    // A floor from behind the camera to 20 ahead, seen from 1 unit above it.
    QuadRenderer& floor = makeQuad({0, 0, 5}, {4, 30}, Color::red());
    // Laid flat, the quad's 30 units of height run along z from -10 to 20, so it passes under the
    // camera. Corners behind the camera have a negative depth, and dividing by it would flip them
    // to the wrong side of the picture.
    floor.transform().setEulerAngles({90, 0, 0});
    const auto pixels = draw();
    EXPECT_EQ(at(pixels, 100, 5), kRed);    // near the bottom edge: the floor right under us
    // At distance d, 50 pixels span d units. Five pixels below the horizon at 50 meets a floor 1
    // unit down at distance 10, well before its end at 20.
    EXPECT_EQ(at(pixels, 100, 45), kRed);   // towards the horizon, still floor
    EXPECT_EQ(at(pixels, 100, 60), kBlack); // above the horizon: nothing
    // This row meets the floor about 1.1 units ahead, where 98 pixels left of the centre are about
    // 2.2 units; the floor ends at 2.
    EXPECT_EQ(at(pixels, 2, 5), kBlack);    // the floor is 4 wide: not at the left edge near us
}

TEST_F(View, MaterialsTintAndTextureTheirQuads) {
    Camera& camera = makeCamera();
    camera.setOrthographic(true);
    camera.setOrthographicSize(5);
    camera.transform().setPosition({0, 0, -10});
    // Fills the whole view of 20 x 10 units, so the left texel covers x below 100 and the right
    // one the rest.
    QuadRenderer& quad = makeQuad({0, 0, 0}, {20, 10}, Color::white());
    auto texture = std::make_shared<Texture2D>(2, 1, Color32{255, 255, 255, 255});
    texture->setPixel(1, 0, Color32{0, 255, 0, 255});
    auto shared = std::make_shared<Material>();
    shared->color = Color::red();
    shared->texture = texture;
    quad.setSharedMaterial(shared);
    auto pixels = draw();
    EXPECT_EQ(at(pixels, 50, 50), kRed);
    EXPECT_EQ(at(pixels, 150, 50), kBlack); // green texel times red
    // The own material is a copy: changing it leaves the shared one alone.
    quad.material().color = Color::white();
    EXPECT_EQ(shared->color, Color::red());
    pixels = draw();
    EXPECT_EQ(at(pixels, 150, 50), (Color32{0, 255, 0, 255}));
}

/// Draws a line across the viewport it is called in, in viewport coordinates.
class CrossLine : public Behaviour, public IPostRenderHandler {
public:
    // loadOrtho makes coordinates 0 to 1 span the current viewport. The push and pop around it
    // give back the previous matrix, so later drawing is not affected.
    void onPostRender(Camera& camera) override {
        seen = &camera;
        GL::pushMatrix();
        GL::loadOrtho();
        GL::begin();
        GL::color(Color::red());
        GL::vertex3(0, 0.5F, 0);
        GL::vertex3(1, 0.5F, 0);
        GL::end();
        GL::popMatrix();
    }
    // Null until the callback has run, which lets a test tell that it was called and for which
    // camera.
    Camera* seen = nullptr;
};

TEST_F(View, PostRenderLinesLandInTheirCamerasViewport) {
    Camera& camera = makeCamera();
    camera.setBackgroundColor(Color::black());
    camera.setRect({0, 0.5F, 1, 0.5F}); // the top half
    auto& line = camera.gameObject().addComponent<CrossLine>();
    // A line queued during the frame, outside any camera, stays for the frame's end.
    GL::begin();
    GL::vertex3(0, 10, 0);
    GL::vertex3(199, 10, 0);
    GL::end();
    const auto pixels = draw();
    EXPECT_EQ(line.seen, &camera);
    // The viewport starts at y = 50 and is 50 high, so its middle is 50 + 25 = 75.
    EXPECT_EQ(at(pixels, 100, 75), kRed); // the middle of the top half
    EXPECT_EQ(at(pixels, 100, 50), kBlack);
    // The camera's own line has been used up by its drawing; what is left is the one queued
    // before, still waiting after draw().
    EXPECT_EQ(GL::queuedLineCount(), 1);
}

TEST_F(View, AThrowingCallbackEndsOnlyItself) {
    struct Throws : Behaviour, IRenderObjectHandler {
        void onRenderObject(Camera&) override { throw std::runtime_error("boom"); }
    };
    LogCapture log;
    Camera& camera = makeCamera();
    // Sits on the same object as the line component, so the exception must neither leave draw()
    // nor cost its neighbour the post-render call.
    camera.gameObject().addComponent<Throws>();
    auto& line = camera.gameObject().addComponent<CrossLine>();
    draw();
    EXPECT_EQ(line.seen, &camera);
    EXPECT_TRUE(log.contains("boom"));
}

} // namespace
