#pragma once

#include <cstddef>

namespace platform {

/// Zeroed memory for a frame's pixels, owned. Where the system offers them (Linux's
/// transparent huge pages), a frame of a megabyte or more is laid in 2 MB pages: a 540x960
/// frame is then touched in one page fault instead of about 500, which is most of what making
/// an offscreen target costs. Elsewhere, and for small frames, it is ordinary heap memory.
class FrameMemory {
public:
    FrameMemory() = default;
    /// `bytes` zeroed bytes; empty() when the system has none to give.
    explicit FrameMemory(std::size_t bytes);
    ~FrameMemory();
    FrameMemory(FrameMemory&& other) noexcept;
    FrameMemory& operator=(FrameMemory&& other) noexcept;
    FrameMemory(const FrameMemory&) = delete;
    FrameMemory& operator=(const FrameMemory&) = delete;

    [[nodiscard]] void* data() const { return m_data; }
    [[nodiscard]] bool empty() const { return m_data == nullptr; }

private:
    void release();

    void* m_data = nullptr;
    std::size_t m_mapped = 0; // bytes mapped for huge pages; 0: heap memory
};

} // namespace platform
