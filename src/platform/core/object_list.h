#pragma once

#include "platform/core/slab_allocator.h"

#include <memory>
#include <vector>

namespace platform {

class GameObject;

/// An owned, ordered list of game objects: a transform's children or the scene's roots.
using GameObjectList =
    std::vector<std::unique_ptr<GameObject>, SlabStdAllocator<std::unique_ptr<GameObject>>>;

} // namespace platform
