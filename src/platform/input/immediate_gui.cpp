/*
 * Runs immediate-mode controls by calling onGUI on the active handlers several times a frame, with
 * one shared current event telling a control what to do in that call. Mouse passes come from the
 * before-update hook and the repaint from the renderer's overlay, and both go through pass(),
 * which restarts the control numbering. A control is known only by its place in the call order, so
 * handlers must issue their controls in the same order from press to release. m_hotControl carries
 * a press across passes and frames.
 */
#include "platform/input/immediate_gui.h"

#include "platform/core/application.h"
#include "platform/core/component_walk.h"
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/draw_list.h"
#include "platform/render/font.h"
#include "platform/render/texture.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_renderer.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace platform {

namespace {

constexpr int kLabelPixels = 14;
// After Input's own hook, so this frame's presses are known.
constexpr int kAfterInput = 10;
// Labels are few and fixed in practice; a control whose text changes every frame must not
// keep every texture it ever showed.
constexpr std::size_t kMostLabels = 64;

ImmediateGui* s_current = nullptr;
GuiEvent* s_event = nullptr;

} // namespace

GuiEvent* GuiEvent::current() {
    return s_event;
}

ImmediateGui::ImmediateGui(Engine& engine, UiRenderer* renderer)
    : m_engine(engine), m_renderer(renderer) {
    // Thrown before s_current is set; the destructor does not run for a failed construction, so
    // the instance already running stays current.
    if (s_current != nullptr) {
        throw std::logic_error("ImmediateGui: one runs at a time; destroy the other first");
    }
    s_current = this;
    m_hook = engine.addHook(
        FramePhase::BeforeUpdate, [this] { runEventPasses(); }, kAfterInput);
    if (m_renderer != nullptr) {
        m_renderer->setOverlay(
            [this](DrawList& list, int width, int height) { repaint(list, width, height); });
    }
}

ImmediateGui::~ImmediateGui() {
    // The overlay lambda captures this, so it is replaced before the object goes. The renderer is
    // held by raw pointer and must still exist here.
    if (m_renderer != nullptr) {
        m_renderer->setOverlay({});
    }
    s_current = nullptr;
}

ImmediateGui* ImmediateGui::current() {
    return s_current;
}

void ImmediateGui::pass(GuiEventType type, Vector2 mouse, int button) {
    // Handlers are collected before any is called, so an onGUI that creates or disables behaviours
    // does not disturb the walk. Each is checked again just before its call, as an earlier handler
    // may have ended it.
    std::vector<Ref<Behaviour>> handlers;
    forEachActiveBehaviour<IGuiHandler>(m_engine.scene(), [&](IGuiHandler& handler) {
        handlers.emplace_back(dynamic_cast<Behaviour*>(&handler));
    });
    if (handlers.empty()) {
        return;
    }
    for (const GuiEventType step : {GuiEventType::Layout, type}) {
        // A fresh event per step keeps a use() during Layout from swallowing the real event, and
        // restarting the counter gives a button the same number in both steps.
        GuiEvent event{step, mouse, button};
        m_controlCounter = 0;
        s_event = &event;
        for (const Ref<Behaviour>& handler : handlers) {
            if (Behaviour* live = handler.get(); live != nullptr && live->isActiveAndEnabled()) {
                Engine::guarded(live, [&] { dynamic_cast<IGuiHandler&>(*live).onGUI(); });
            }
        }
        s_event = nullptr;
    }
}

void ImmediateGui::runEventPasses() {
    const Vector3 pointer = Input::mousePosition();
    const Vector2 mouse{pointer.x, static_cast<float>(Screen::height()) - pointer.y};
    // The lowest-numbered held button stands for the drag: with left and right both down, one pass
    // reports left.
    int held = -1;
    for (int b = Input::kMouseLeft; b <= Input::kMouseMiddle; ++b) {
        if (Input::getMouseButtonDown(b)) {
            pass(GuiEventType::MouseDown, mouse, b);
        }
        if (held < 0 && Input::getMouseButton(b)) {
            held = b;
        }
    }
    if (held >= 0 && (Input::getAxis("Mouse X") != 0 || Input::getAxis("Mouse Y") != 0)) {
        pass(GuiEventType::MouseDrag, mouse, held);
    }
    // Releases come after presses, so a click that starts and ends within one frame still sets the
    // hot control first and then completes.
    for (int b = Input::kMouseLeft; b <= Input::kMouseMiddle; ++b) {
        if (Input::getMouseButtonUp(b)) {
            pass(GuiEventType::MouseUp, mouse, b);
        }
    }
}

void ImmediateGui::repaint(DrawList& list, int /*width*/, int height) {
    const Vector3 pointer = Input::mousePosition();
    m_drawing = &list;
    m_height = height;
    // Textures drawn by the previous repaint are let go only now, so that frame's draw list must
    // be finished with by this point.
    m_labelsInUse.clear();
    pass(GuiEventType::Repaint, {pointer.x, static_cast<float>(height) - pointer.y}, 0);
    m_drawing = nullptr;
}

bool ImmediateGui::button(Rect position, std::string_view text) {
    ImmediateGui* gui = s_current;
    GuiEvent* event = s_event;
    if (gui == nullptr || event == nullptr) {
        Debug::logError("GUI: a button is drawn only inside onGUI");
        return false;
    }
    // Counted before looking at the event type, so a button takes its number even in passes it
    // ignores and later numbers do not shift.
    const int id = ++gui->m_controlCounter;
    const bool over = position.contains(event->mousePosition);
    switch (event->type) {
    case GuiEventType::MouseDown:
        // use() turns the type into Used, so where buttons overlap the first one called takes the
        // press.
        if (over && event->button == Input::kMouseLeft) {
            gui->m_hotControl = id;
            event->use();
        }
        return false;
    case GuiEventType::MouseDrag:
        if (gui->m_hotControl == id) {
            event->use();
        }
        return false;
    case GuiEventType::MouseUp:
        // The press ends wherever the pointer is, but counts as a click only over the button.
        // Sliding off and back before letting go still clicks.
        if (gui->m_hotControl == id && event->button == Input::kMouseLeft) {
            gui->m_hotControl = 0;
            event->use();
            return over;
        }
        return false;
    case GuiEventType::Repaint:
        gui->drawButton(position, text, gui->m_hotControl == id && over);
        return false;
    default:
        return false;
    }
}

void ImmediateGui::drawButton(Rect position, std::string_view text, bool pressed) {
    if (m_drawing == nullptr) {
        return;
    }
    // GUI rects count from the top; the draw list from the bottom.
    const float bottom = static_cast<float>(m_height) - position.yMax();
    const auto box = [this](Rect r, Color32 color) {
        const Vector2 corners[4] = {
            {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        m_drawing->addQuad(nullptr, corners, color);
    };
    // In a window 600 high, a button at y 20 with height 30 has yMax 50, so its bottom edge is at
    // 550.
    const Rect outer{position.x, bottom, position.width, position.height};
    box(outer, Color32{25, 25, 25, 230});
    box(Rect{outer.x + 1, outer.y + 1, outer.width - 2, outer.height - 2},
        pressed ? Color32{60, 60, 60, 230} : Color32{95, 95, 95, 230});
    const std::shared_ptr<Texture2D> label = labelTexture(text);
    if (!label) {
        return;
    }
    const auto w = static_cast<float>(label->width());
    const auto h = static_cast<float>(label->height());
    // Whole pixels, so the glyphs are copied texel for texel.
    const float x = std::floor(outer.x + (outer.width - w) * 0.5F);
    const float y = std::floor(outer.y + (outer.height - h) * 0.5F);
    const Vector2 corners[4] = {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}};
    m_drawing->addQuad(label.get(), corners, Color32{255, 255, 255, 255});
    m_labelsInUse.push_back(label); // the draw list holds no ownership
}

std::shared_ptr<Texture2D> ImmediateGui::labelTexture(std::string_view text) {
    if (text.empty()) {
        return nullptr;
    }
    if (auto it = m_labels.find(text); it != m_labels.end()) {
        return it->second;
    }
    if (!m_font) {
        m_font = Text::defaultFont();
        if (!m_font) {
            return nullptr;
        }
    }
    // The whole cache is emptied at the limit; labels already drawn this frame live on through
    // m_labelsInUse.
    if (m_labels.size() >= kMostLabels) {
        m_labels.clear();
    }
    std::shared_ptr<Texture2D> texture =
        m_font->render({std::string(text)}, kLabelPixels, HorizontalAlign::Center);
    m_labels.emplace(std::string(text), texture);
    return texture;
}

} // namespace platform
