#pragma once

#include "platform/core/connection.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class DrawList;
class Engine;
class Font;
class Texture2D;
class UiRenderer;

enum class GuiEventType { MouseDown, MouseUp, MouseDrag, Layout, Repaint, Used };

/// The event an onGUI pass handles. Positions are GUI coordinates: window pixels from the
/// top-left corner, y down.
struct GuiEvent {
    GuiEventType type = GuiEventType::Layout;
    Vector2 mousePosition;
    int button = 0; // the mouse button of a mouse event (0 left, 1 right, 2 middle)

    /// Marks the event handled; later controls in the pass ignore it.
    void use() { type = GuiEventType::Used; }
    /// The event being handled; null outside an onGUI pass.
    [[nodiscard]] static GuiEvent* current();
};

/// Behaviours that draw and handle immediate-mode controls.
class IGuiHandler {
public:
    virtual ~IGuiHandler() = default;
    /// Called once per GUI pass while enabled and active: a Layout pass before every event,
    /// a pass per mouse event of the frame (before updates, after input), and a Repaint pass
    /// when the frame is drawn.
    virtual void onGUI() = 0;
};

/// Immediate-mode controls over the whole window, drawn above every canvas. Runs beside an
/// engine (one at a time; `current()` is it): the mouse passes in the engine's BeforeUpdate
/// phase after input, the Repaint pass as the overlay of the UI renderer it is given (none: it
/// never repaints). Without one, onGUI is never called.
class ImmediateGui {
public:
    ImmediateGui(Engine& engine, UiRenderer* renderer);
    ~ImmediateGui();
    ImmediateGui(const ImmediateGui&) = delete;
    ImmediateGui& operator=(const ImmediateGui&) = delete;

    [[nodiscard]] static ImmediateGui* current();

    /// One Layout and one event pass for each mouse press, drag and release of this frame.
    void runEventPasses();
    /// The Layout and Repaint passes; controls draw into `list` (window of width x height).
    void repaint(DrawList& list, int width, int height);

    /// A push button at `position` (GUI coordinates) with `text` on it; true on the pass where
    /// a press that began on it is released over it. Outside onGUI it logs and returns false.
    static bool button(Rect position, std::string_view text);

private:
    void pass(GuiEventType type, Vector2 mouse, int button);
    void drawButton(Rect position, std::string_view text, bool pressed);
    [[nodiscard]] std::shared_ptr<Texture2D> labelTexture(std::string_view text);

    Engine& m_engine;
    UiRenderer* m_renderer;
    Connection m_hook;    // the event passes, after input
    int m_hotControl = 0; // the control a press began on
    int m_controlCounter = 0;
    DrawList* m_drawing = nullptr; // during Repaint
    int m_height = 0;
    std::shared_ptr<Font> m_font;
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> m_labels;
    std::vector<std::shared_ptr<Texture2D>> m_labelsInUse; // by the frame being drawn
};

} // namespace platform
