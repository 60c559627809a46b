#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define INKPASS_NO_SLAB 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define INKPASS_NO_SLAB 1
#endif
#endif

namespace platform {

/// Size-class free lists for scene objects and components: objects of one size sit side by side,
/// so the frame loop walks memory in order, and creating and destroying them skips malloc.
/// Main thread only, like the scene itself. Under AddressSanitizer it steps aside so that
/// use-after-free is still caught.
class SlabAllocator {
public:
    static void* allocate(std::size_t size) {
#ifndef INKPASS_NO_SLAB
        // size - 1 wraps for 0, which goes the slow way with the large sizes.
        if (size - 1 < kMaxSize) {
            SizeClass& c = s_classes[(size - 1) / kGranule];
            if (c.count != 0) {
                return c.free[--c.count];
            }
        }
#endif
        return allocateSlow(size);
    }
    static void deallocate(void* pointer, std::size_t size) noexcept {
#ifndef INKPASS_NO_SLAB
        if (pointer != nullptr && size - 1 < kMaxSize) {
            // Within the room made when the block's chunk came: no allocation here.
            SizeClass& c = s_classes[(size - 1) / kGranule];
            c.free[c.count++] = pointer;
            return;
        }
#endif
        deallocateSlow(pointer, size);
    }

private:
    static constexpr std::size_t kGranule = 16;
    static constexpr std::size_t kMaxSize = 512;
    static constexpr std::size_t kClasses = kMaxSize / kGranule;

    // A class keeps its free blocks as an array of addresses rather than a list threaded
    // through the blocks: taking one reads the array front to back, never the block itself,
    // so a burst of allocations does not wait on memory one block at a time. The array has
    // room for every block the class owns, so giving a block back never allocates.
    struct SizeClass {
        void** free = nullptr;
        std::size_t count = 0;  // free blocks
        std::size_t blocks = 0; // blocks owned (the array's room)
    };
    // Plain memory with constant initialisation: no guard on the hot path, and nothing torn
    // down at exit under a static that still gives blocks back (the OS takes the chunks back).
    static constinit SizeClass s_classes[kClasses];

    static void* allocateSlow(std::size_t size);
    static void deallocateSlow(void* pointer, std::size_t size) noexcept;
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
