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

namespace platform {

/// A standard allocator over the slabs, for the small per-object lists (components, children)
/// so that making an object does not also go to malloc for them.
template <class T> struct SlabStdAllocator {
    using value_type = T;
    SlabStdAllocator() = default;
    template <class U> SlabStdAllocator(const SlabStdAllocator<U>&) noexcept {} // NOLINT
    T* allocate(std::size_t n) { return static_cast<T*>(SlabAllocator::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { SlabAllocator::deallocate(p, n * sizeof(T)); }
    template <class U> bool operator==(const SlabStdAllocator<U>&) const noexcept { return true; }
};

} // namespace platform
