/*
 * Registers the UI component types with one registry by calling each type's own register function
 * in turn; it keeps no state.
 */
#include "platform/ui/ui_components.h"

namespace platform {

void registerUiComponents(ComponentRegistry& registry) {
    registerRectTransform(registry);
    registerCanvas(registry);
    registerImage(registry);
    registerRawImage(registry);
    registerText(registry);
    registerButton(registry);
    registerParticleEffect(registry);
    registerInputField(registry);
    registerFillScreen(registry);
}

} // namespace platform
