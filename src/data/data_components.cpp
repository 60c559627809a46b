/*
 * Forwards the registry, so that scene files can hold ReadLevelData.
 */
#include "data/data_components.h"
#include "data/read_level_data.h"

namespace inkpass {

void registerDataComponents(platform::ComponentRegistry& registry) {
    registerReadLevelData(registry);
}

} // namespace inkpass
