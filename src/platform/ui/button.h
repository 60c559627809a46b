#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/signal.h"
#include "platform/math/color.h"
#include "platform/ui/event_handlers.h"

namespace platform {

class ComponentRegistry;
class Graphic;

/// A clickable control. A click (the event system's: released over the pressed object) emits
/// onClick while the button is interactable and active; while pressed with the pointer over
/// it, the target graphic is tinted with pressedColor (its own colour stays untouched).
class Button : public Behaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler,
               public IPointerClickHandler {
public:
    /// The smallest touch target, in window pixels (points on a phone): a button laid out
    /// smaller still takes the touches of this box around its centre.
    static constexpr float kMinTouchTarget = 44.0F;

    Button() = default;

    /// Listeners of the click; keep the returned Connection as long as you want the calls.
    [[nodiscard]] Sink<> onClick() { return Sink<>(m_onClick); }

    [[nodiscard]] bool interactable() const { return m_interactable; }
    /// Turning it off drops a press tint in progress.
    void setInteractable(bool interactable);
    [[nodiscard]] Color pressedColor() const { return m_pressedColor; }
    void setPressedColor(Color color) { m_pressedColor = color; }
    /// The graphic the press tints; by default the Image (else any graphic) of this object.
    [[nodiscard]] Ref<Graphic> targetGraphic() const { return m_targetGraphic; }
    void setTargetGraphic(Ref<Graphic> graphic);

    /// Emits onClick as a click would (when interactable and active).
    void click();

    void awake() override;
    void onDisable() override;
    void onPointerDown(PointerEventData& eventData) override;
    void onPointerUp(PointerEventData& eventData) override;
    void onPointerEnter(PointerEventData& eventData) override;
    void onPointerExit(PointerEventData& eventData) override;
    void onPointerClick(PointerEventData& eventData) override;

    [[nodiscard]] bool isPressed() const { return m_pressed; }

private:
    void applyTint();

    Signal<> m_onClick;
    bool m_interactable = true;
    Color m_pressedColor{0.78F, 0.78F, 0.78F, 1.0F};
    Ref<Graphic> m_targetGraphic;
    Ref<Graphic> m_tinted; // the graphic whose tint we changed, to undo it
    bool m_pressed = false;
    bool m_over = false;
};

/// Scene-file fields: interactable, pressedColor, targetGraphic.
void registerButton(ComponentRegistry& registry);

} // namespace platform
