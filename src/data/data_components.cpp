#include "data/data_components.h"

#include "data/read_level_data.h"
#include "platform/resources/component_registry.h"

namespace inkpass {

void registerDataComponents(platform::ComponentRegistry& registry) {
    registry.add<ReadLevelData>("ReadLevelData");
}

} // namespace inkpass
