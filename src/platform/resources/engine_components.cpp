#include "platform/audio/audio_components.h"
#include "platform/resources/component_registry.h"
#include "platform/resources/transform_fields.h"
#include "platform/ui/ui_components.h"

namespace platform {

void registerEngineComponents(ComponentRegistry& registry) {
    registerTransform(registry);
    registerUiComponents(registry);
    registerAudioComponents(registry);
}

} // namespace platform
