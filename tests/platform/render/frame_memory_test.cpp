#include "platform/render/frame_memory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <utility>

using namespace platform;

namespace {

/// Every page's first byte and the last byte read zero, and the whole span takes writes.
bool zeroedAndWritable(const FrameMemory& memory, std::size_t bytes) {
    auto* p = static_cast<unsigned char*>(memory.data());
    for (std::size_t i = 0; i < bytes; i += 4096) {
        if (p[i] != 0) {
            return false;
        }
    }
    if (p[bytes - 1] != 0) {
        return false;
    }
    std::memset(p, 0x5A, bytes);
    return p[0] == 0x5A && p[bytes - 1] == 0x5A;
}

} // namespace

TEST(FrameMemory, GivesZeroedMemoryOfEverySize) {
    // Heap-sized, either side of where huge pages start, one of exactly 2 MB and a 1080x1920
    // frame spread over several.
    for (const std::size_t bytes :
         {std::size_t{1}, std::size_t{64 * 32 * 4}, (std::size_t{1} << 20U) - 4,
          std::size_t{1} << 20U, std::size_t{540 * 960 * 4}, std::size_t{2} << 20U,
          std::size_t{1080 * 1920 * 4}}) {
        SCOPED_TRACE(bytes);
        FrameMemory memory(bytes);
        ASSERT_FALSE(memory.empty());
        EXPECT_TRUE(zeroedAndWritable(memory, bytes));
    }
}

TEST(FrameMemory, MovesOwnership) {
    FrameMemory first(540 * 960 * 4);
    void* pixels = first.data();
    FrameMemory second(std::move(first));
    EXPECT_TRUE(first.empty()); // NOLINT(bugprone-use-after-move): what a move leaves
    EXPECT_EQ(second.data(), pixels);
    FrameMemory third(16);
    third = std::move(second); // the heap memory it had is freed (ASan: no leak)
    EXPECT_EQ(third.data(), pixels);
    EXPECT_TRUE(FrameMemory().empty());
}
