/*
 * Runs an immediate-mode button through whole frames and checks its clicks, the passes it saw and
 * its pixels. The fixture queues mouse events, ticks the engine so that they reach onGUI, then
 * draws into a headless renderer and reads the image back. OneButton keeps the record that the
 * tests compare. Input and Screen hold static state, so the fixture sets them up before a test and
 * puts them back after it.
 */
#include "platform/input/immediate_gui.h"

#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

/// One button at GUI (10, 20) 100 x 50, counting clicks and the passes it saw.
class OneButton : public Behaviour, public IGuiHandler {
public:
    void onGUI() override {
        passes.push_back(GuiEvent::current()->type);
        if (ImmediateGui::button({10, 20, 100, 50}, "Press")) {
            ++clicks;
        }
    }
    int clicks = 0;
    std::vector<GuiEventType> passes;
};

struct Gui : ::testing::Test {
    Gui() {
        Application::setDataPath(INKPASS_TEST_SOURCE_ASSETS); // the labels' font
        // Must agree with the renderer's 200 x 100 and with the row width that pixel() uses.
        Screen::setSize(200, 100);
        Input::reset();
        Input::attach(engine, nullptr);
        button = &GameObject::create("Buttons").addComponent<OneButton>();
    }
    ~Gui() override {
        Input::detach();
        Input::reset();
        Screen::setSize(1080, 1920);
    }
    /// GUI coordinates count from the top; input from the bottom.
    static Vector2 at(float x, float y) { return {x, 100 - y}; }
    // The tick delivers queued input; the drawing after it brings the Repaint pass. A test that
    // wants the event passes alone calls engine.tick() instead.
    void frame() {
        engine.tick(1.0F / 60);
        renderer->beginFrame(Color::black());
        ui.drawScene(*renderer, engine.scene());
        renderer->endFrame();
        pixels = renderer->readPixels();
    }
    // Rows run from the top, so a GUI y needs no flip: pixel(15, 25) reads index 25 * 200 + 15 =
    // 5015.
    Color32 pixel(int x, int guiY) const {
        return pixels[static_cast<std::size_t>(guiY) * 200 + static_cast<std::size_t>(x)];
    }

    // gui refers to engine and ui, so both are declared before it and outlive it.
    Engine engine;
    UiRenderer ui;
    ImmediateGui gui{engine, &ui};
    std::unique_ptr<Renderer> renderer = Renderer::create({RenderMode::Headless, 200, 100});
    OneButton* button = nullptr;
    std::vector<Color32> pixels;
};

TEST_F(Gui, AButtonClicksWhenAPressThatBeganOnItIsReleasedOverIt) {
    const struct {
        Vector2 down;
        Vector2 up;
        int clicks;
    } cases[] = {
        {at(50, 40), at(60, 45), 1},  // inside, released inside
        {at(50, 40), at(150, 90), 0}, // dragged off before the release
        {at(150, 90), at(50, 40), 0}, // began outside
    };
    for (const auto& c : cases) {
        // One button serves all the cases, so the count left by the previous case has to go.
        button->clicks = 0;
        Input::queueMouseButton(Input::kMouseLeft, true, c.down);
        frame();
        // The move gets a frame of its own, so the pointer changes place while the press is still
        // held.
        Input::queueMouseMove(c.up);
        frame();
        Input::queueMouseButton(Input::kMouseLeft, false, c.up);
        frame();
        EXPECT_EQ(button->clicks, c.clicks);
    }
}

TEST_F(Gui, EachMouseEventGetsALayoutPassBeforeUpdatesAndTheFrameARepaint) {
    frame();
    EXPECT_EQ(button->passes,
              (std::vector<GuiEventType>{GuiEventType::Layout, GuiEventType::Repaint}));
    button->passes.clear();
    Input::queueMouseButton(Input::kMouseRight, true, at(50, 40));
    engine.tick(1.0F / 60); // no drawing: only the event's passes
    EXPECT_EQ(button->passes,
              (std::vector<GuiEventType>{GuiEventType::Layout, GuiEventType::MouseDown}));
    Input::queueMouseButton(Input::kMouseRight, false, at(50, 40));
    frame();
    EXPECT_EQ(button->clicks, 0); // only the left button presses buttons
}

TEST_F(Gui, TheButtonIsDrawnAboveEverythingWithItsLabel) {
    frame();
    // (5, 5) lies outside the button, which starts at (10, 20), so the clear colour shows.
    EXPECT_EQ(pixel(5, 5), (Color32{0, 0, 0, 255}));
    const Color32 face = pixel(15, 25);
    EXPECT_GT(face.r, 40);
    EXPECT_EQ(face.r, face.b); // grey
    int lit = 0;
    for (int y = 20; y < 70; ++y) {
        for (int x = 10; x < 110; ++x) {
            lit += pixel(x, y).r > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 10); // the label's glyphs
}

TEST_F(Gui, ControlsOutsideOnGuiAreRefused) {
    // Must exist before the call below, whose refusal is a logged message as well as a false
    // result.
    LogCapture log;
    EXPECT_FALSE(ImmediateGui::button({0, 0, 10, 10}, "x"));
    EXPECT_TRUE(log.contains("only inside onGUI"));
}

} // namespace
