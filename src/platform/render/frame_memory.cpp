#include "platform/render/frame_memory.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#define INKPASS_HUGE_PAGES 1
#endif

namespace platform {

namespace {

#ifdef INKPASS_HUGE_PAGES
constexpr std::size_t kHugePage = std::size_t{2} << 20U;
// Below this a huge page would be mostly unused.
constexpr std::size_t kHugeFrom = std::size_t{1} << 20U;

/// `length` (a multiple of kHugePage) zeroed bytes on a huge page boundary, asked to be huge
/// pages; null when the system maps none.
void* mapHuge(std::size_t length) {
    // Mapped a page more than wanted, then trimmed, so the part kept starts on a boundary.
    void* raw = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) {
        return nullptr;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~std::uintptr_t{kHugePage - 1};
    const std::size_t head = aligned - start;
    if (head > 0) {
        munmap(raw, head);
    }
    munmap(reinterpret_cast<void*>(aligned + length), kHugePage - head);
    void* memory = reinterpret_cast<void*>(aligned);
    (void)madvise(memory, length, MADV_HUGEPAGE); // a hint: without it, ordinary pages
    return memory;
}
#endif

} // namespace

FrameMemory::FrameMemory(std::size_t bytes) {
    if (bytes == 0) {
        bytes = 1;
    }
#ifdef INKPASS_HUGE_PAGES
    if (bytes >= kHugeFrom && bytes <= SIZE_MAX - 2 * kHugePage) {
        const std::size_t length = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        m_data = mapHuge(length);
        if (m_data != nullptr) {
            m_mapped = length;
            return;
        }
    }
#endif
    m_data = std::calloc(1, bytes);
}

FrameMemory::~FrameMemory() {
    release();
}

FrameMemory::FrameMemory(FrameMemory&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_mapped(std::exchange(other.m_mapped, 0)) {}

FrameMemory& FrameMemory::operator=(FrameMemory&& other) noexcept {
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_mapped = std::exchange(other.m_mapped, 0);
    }
    return *this;
}

void FrameMemory::release() {
    if (m_data == nullptr) {
        return;
    }
#ifdef INKPASS_HUGE_PAGES
    if (m_mapped > 0) {
        munmap(m_data, m_mapped);
        m_data = nullptr;
        m_mapped = 0;
        return;
    }
#endif
    std::free(m_data);
    m_data = nullptr;
}

} // namespace platform
