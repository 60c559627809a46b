#include "platform/ui/button.h"

#include "platform/core/game_object.h"
#include "platform/registry/component_registry.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_event_data.h"

namespace platform {

void Button::awake() {
    Graphic* own = getComponent<Image>();
    if (own == nullptr) {
        own = getComponent<Graphic>();
    }
    if (!m_targetGraphic) {
        m_targetGraphic = own;
    }
    // What the pointer hits is this object's graphic; a finger needs that much of it.
    if (own != nullptr) {
        own->setMinHitSize(kMinTouchTarget);
    }
}

void Button::setTargetGraphic(Ref<Graphic> graphic) {
    m_targetGraphic = graphic;
    applyTint();
}

void Button::setInteractable(bool interactable) {
    m_interactable = interactable;
    if (!interactable) {
        // Forgetting the press keeps the tint from coming back if the button is made interactable
        // again while still held.
        m_pressed = false;
    }
    applyTint();
}

void Button::applyTint() {
    const bool tinted = m_interactable && m_pressed && m_over && isActiveAndEnabled();
    Graphic* target = m_targetGraphic.get();
    // When the target has changed, the graphic tinted earlier goes back to white first, or it
    // would keep the pressed colour.
    if (Graphic* previous = m_tinted.get(); previous != nullptr && previous != target) {
        previous->setTint(Color::white());
    }
    m_tinted = target;
    if (target != nullptr) {
        target->setTint(tinted ? m_pressedColor : Color::white());
    }
}

void Button::onDisable() {
    m_pressed = false;
    m_over = false;
    if (Graphic* target = m_tinted.get()) {
        target->setTint(Color::white());
    }
}

void Button::onPointerDown(PointerEventData& /*eventData*/) {
    m_pressed = true;
    m_over = true; // a down is always over the pressed object
    applyTint();
}

void Button::onPointerUp(PointerEventData& /*eventData*/) {
    m_pressed = false;
    applyTint();
}

void Button::onPointerEnter(PointerEventData& /*eventData*/) {
    m_over = true;
    applyTint();
}

void Button::onPointerExit(PointerEventData& /*eventData*/) {
    // The press is kept, so moving back over the button while holding tints it again.
    m_over = false;
    applyTint();
}

void Button::onPointerClick(PointerEventData& /*eventData*/) {
    click();
}

void Button::click() {
    if (!m_interactable || !isActiveAndEnabled()) {
        return;
    }
    m_onClick.emit(this);
}

void registerButton(ComponentRegistry& registry) {
    registry.add<Button>("Button")
        .field("interactable", &Button::setInteractable)
        .field("pressedColor", &Button::setPressedColor)
        .field("targetGraphic", &Button::setTargetGraphic);
}

} // namespace platform
