/*
 * Fills a registry with the engine's component types by calling the transform, UI, audio and
 * render registration functions in that order.
 */
#include "platform/resources/engine_components.h"
#include "platform/audio/audio_components.h"
#include "platform/registry/transform_fields.h"
#include "platform/resources/render_fields.h"
#include "platform/ui/ui_components.h"

namespace platform {

void registerEngineComponents(ComponentRegistry& registry) {
    registerTransform(registry);
    registerUiComponents(registry);
    registerAudioComponents(registry);
    registerRenderComponents(registry);
}

} // namespace platform
