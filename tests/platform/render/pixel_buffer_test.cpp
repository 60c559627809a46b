/*
 * Takes one PixelBuffer through the operations a std::vector of Color32 offers, checking that
 * kept, added, copied and moved pixels end up where a vector would have them.
 */
#include "platform/render/pixel_buffer.h"

#include <gtest/gtest.h>

#include <span>
#include <utility>

using namespace platform;

TEST(PixelBuffer, FillsResizesCopiesAndMovesAsAVectorOfPixelsWould) {
    const Color32 red{255, 0, 0, 255};
    PixelBuffer buffer(3, red);
    ASSERT_EQ(buffer.size(), 3U);
    buffer.resize(5); // kept, then Color32{} as a vector's new entries
    EXPECT_EQ(buffer[2], red);
    EXPECT_EQ(buffer[4], Color32{});
    buffer.resize(2);
    ASSERT_EQ(buffer.size(), 2U);
    EXPECT_EQ(buffer.front(), red);

    PixelBuffer copy = buffer;
    EXPECT_TRUE(copy == buffer);
    copy[0] = Color32{1, 2, 3, 4};
    EXPECT_EQ(buffer[0], red) << "a copy has pixels of its own";
    EXPECT_FALSE(copy == buffer);

    // The address is noted before the move; finding it again in the new buffer shows that the
    // pixels changed hands and were not copied.
    const Color32* pixels = copy.data();
    PixelBuffer moved = std::move(copy);
    EXPECT_EQ(moved.data(), pixels) << "a move takes the pixels";
    EXPECT_TRUE(copy.empty()); // NOLINT(bugprone-use-after-move): a moved-from buffer is empty
    EXPECT_EQ(copy.begin(), copy.end());

    // Only the size is checked before the loop has written each entry, since the name makes no
    // promise about the first contents.
    PixelBuffer room = PixelBuffer::forOverwrite(4);
    ASSERT_EQ(room.size(), 4U);
    for (Color32& pixel : room) {
        pixel = red;
    }
    const std::span<const Color32> view = room;
    EXPECT_EQ(view.size(), 4U);
    EXPECT_TRUE(room == PixelBuffer(4, red));
    EXPECT_TRUE(PixelBuffer() == PixelBuffer(0));
}
