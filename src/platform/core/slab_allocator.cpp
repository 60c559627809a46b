#include "platform/core/slab_allocator.h"

#include "platform/core/grow_array.h"

#include <cstdlib>
#include <new>

namespace platform {

constinit SlabAllocator::SizeClass SlabAllocator::s_classes[SlabAllocator::kClasses]{};

#ifndef INKPASS_NO_SLAB
namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;

// Every chunk ever made, so they stay reachable (they are never given back).
struct Chunks {
    std::byte** list = nullptr;
    std::size_t count = 0;
};
constinit Chunks g_chunks;

} // namespace
#endif

void* SlabAllocator::allocateSlow(std::size_t size) {
#ifndef INKPASS_NO_SLAB
    if (size != 0 && size <= kMaxSize) {
        // The class is empty: thread a new chunk onto it.
        const std::size_t sizeClass = (size - 1) / kGranule;
        const std::size_t blockSize = (sizeClass + 1) * kGranule;
        const std::size_t count = kChunkBytes / blockSize;
        SizeClass& c = s_classes[sizeClass];
        c.free = growArray(c.free, c.blocks + count);
        g_chunks.list = growArray(g_chunks.list, g_chunks.count + 1);
        auto* chunk = static_cast<std::byte*>(std::malloc(kChunkBytes));
        if (chunk == nullptr) {
            throw std::bad_alloc();
        }
        g_chunks.list[g_chunks.count++] = chunk;
        c.blocks += count;
        // Last block first, so the first allocations come out in address order.
        for (std::size_t i = count; i > 0; --i) {
            c.free[c.count++] = chunk + (i - 1) * blockSize;
        }
        return c.free[--c.count];
    }
#endif
    return ::operator new(size);
}

void SlabAllocator::deallocateSlow(void* pointer, std::size_t size) noexcept {
    if (pointer != nullptr) {
        ::operator delete(pointer, size);
    }
}

} // namespace platform
