/*
 * Registers a marker component by name alone, with no fields to fill.
 */
#include "gameplay/image_answers.h"
#include "platform/registry/component_registry.h"

namespace inkpass {

void registerImageAnswers(platform::ComponentRegistry& registry) {
    registry.add<ImageAnswers>("ImageAnswers");
}

} // namespace inkpass
