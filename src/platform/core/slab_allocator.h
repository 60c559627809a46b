#pragma once

#include <cstddef>

namespace platform {

/// Size-class free lists for scene objects and components: objects of one size sit side by side,
/// so the frame loop walks memory in order, and creating and destroying them skips malloc.
/// Main thread only, like the scene itself. Under AddressSanitizer it steps aside so that
/// use-after-free is still caught.
class SlabAllocator {
public:
    static void* allocate(std::size_t size);
    static void deallocate(void* pointer, std::size_t size) noexcept;
};

} // namespace platform
