#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/signal.h"
#include "platform/math/vector2.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/text_edit.h"

#include <string>

namespace platform {

class ComponentRegistry;
class RectTransform;
class Text;
struct TextInputEvent;

/// A one-line text entry box. A press on it gives it the focus: the platform's text input
/// comes on (the IME on desktop, the on-screen keyboard on a phone or in a browser) and what
/// is typed goes in at the caret, UTF-8, with the IME's composition shown in place until it is
/// committed. Backspace and Delete, Left, Right, Home and End (with Shift to select), and with
/// Control (Command on a Mac) A, C, X and V (select all, copy, cut, paste through the system
/// clipboard) edit it; Enter submits and ends the focus, as does a press anywhere else.
///
/// `textComponent` shows the text (left aligned), `placeholder` shows while there is none and
/// nothing is being composed; `caret` (a thin image, blinking) and `selection` (an image behind
/// the text) are placed along the text's baseline row. All four are optional children.
class InputField : public Behaviour, public IPointerDownHandler {
public:
    static constexpr float kCaretBlinkSeconds = 0.5F;

    Ref<Text> textComponent;
    Ref<Text> placeholder;
    Ref<RectTransform> caret;
    Ref<RectTransform> selection;

    [[nodiscard]] const std::string& text() const { return m_edit.text(); }
    /// Replaces the text (the caret goes to its end); emits onValueChanged when it changed.
    void setText(const std::string& text);
    /// The IME's text still being composed (not part of text()).
    [[nodiscard]] const std::string& composition() const { return m_composition; }
    [[nodiscard]] const TextEdit& edit() const { return m_edit; }
    /// In code points; 0 for none.
    void setCharacterLimit(int limit);

    /// Every change of text(), with the new text.
    [[nodiscard]] Sink<const std::string&> onValueChanged() {
        return Sink<const std::string&>(m_onValueChanged);
    }
    /// Enter, with the text.
    [[nodiscard]] Sink<const std::string&> onSubmit() {
        return Sink<const std::string&>(m_onSubmit);
    }

    [[nodiscard]] bool isFocused() const { return m_focused; }
    /// Takes the focus (and the platform's text input) / gives it back.
    void activate();
    void deactivate();

    void start() override { refresh(); }
    void update() override;
    void onDisable() override { deactivate(); }
    void onPointerDown(PointerEventData& eventData) override;

private:
    void apply(const TextInputEvent& event);
    void applyKey(const TextInputEvent& event);
    /// Types text: line breaks and tabs become spaces, other control characters go.
    void type(std::string_view text);
    [[nodiscard]] bool pressedElsewhere(Vector2 at) const;
    /// Text, placeholder, caret and selection as the state is now.
    void refresh();
    /// Where byte `offset` of what textComponent shows lies, in world x.
    [[nodiscard]] float worldXAt(const std::string& shown, std::size_t offset) const;
    void changed(const std::string& before);

    TextEdit m_edit;
    std::string m_composition;
    int m_compositionCursor = 0; // in code points
    bool m_focused = false;
    float m_blink = 0;
    Signal<const std::string&> m_onValueChanged;
    Signal<const std::string&> m_onSubmit;
};

/// Scene-file fields: text, characterLimit, textComponent, placeholder, caret, selection.
void registerInputField(ComponentRegistry& registry);

} // namespace platform
