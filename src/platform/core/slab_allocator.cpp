#include "platform/core/slab_allocator.h"

#include <array>
#include <memory>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define INKPASS_NO_SLAB 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define INKPASS_NO_SLAB 1
#endif
#endif

namespace platform {

#ifndef INKPASS_NO_SLAB
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kMaxSize = 512;
constexpr std::size_t kClasses = kMaxSize / kGranule;
constexpr std::size_t kChunkBytes = 64 * 1024;

struct FreeNode {
    FreeNode* next;
};

struct Slabs {
    std::array<FreeNode*, kClasses> free{};
    std::vector<std::unique_ptr<std::byte[]>> chunks;

    void refill(std::size_t sizeClass) {
        const std::size_t size = (sizeClass + 1) * kGranule;
        auto chunk = std::make_unique<std::byte[]>(kChunkBytes);
        // Thread the chunk so the first allocations come out in address order.
        FreeNode* head = free[sizeClass];
        for (std::size_t offset = (kChunkBytes / size) * size; offset >= size; offset -= size) {
            auto* node = reinterpret_cast<FreeNode*>(chunk.get() + offset - size);
            node->next = head;
            head = node;
        }
        free[sizeClass] = head;
        chunks.push_back(std::move(chunk));
    }
};

Slabs& slabs() {
    static Slabs s;
    return s;
}

} // namespace
#endif

void* SlabAllocator::allocate(std::size_t size) {
#ifdef INKPASS_NO_SLAB
    return ::operator new(size);
#else
    if (size == 0 || size > kMaxSize) {
        return ::operator new(size);
    }
    const std::size_t sizeClass = (size - 1) / kGranule;
    Slabs& s = slabs();
    if (s.free[sizeClass] == nullptr) {
        s.refill(sizeClass);
    }
    FreeNode* node = s.free[sizeClass];
    s.free[sizeClass] = node->next;
    return node;
#endif
}

void SlabAllocator::deallocate(void* pointer, std::size_t size) noexcept {
#ifdef INKPASS_NO_SLAB
    ::operator delete(pointer, size);
#else
    if (pointer == nullptr) {
        return;
    }
    if (size == 0 || size > kMaxSize) {
        ::operator delete(pointer, size);
        return;
    }
    const std::size_t sizeClass = (size - 1) / kGranule;
    auto* node = static_cast<FreeNode*>(pointer);
    Slabs& s = slabs();
    node->next = s.free[sizeClass];
    s.free[sizeClass] = node;
#endif
}

} // namespace platform
