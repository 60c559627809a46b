/*
 * Steps a shake frame by frame and checks that its offsets stay within the amplitude, shrink over
 * time and end at zero.
 */
#include "platform/render/view_shake.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

TEST(ViewShake, JittersWithinItsAmplitudeAndDiesAway) {
    ViewShake shake;
    EXPECT_EQ(shake.advance(0.016F), Vector2{}); // nothing before it starts
    shake.start(0.2F, 10.0F);
    float largest = 0;
    float early = 0;
    float late = 0;
    for (int frame = 0; frame < 12; ++frame) { // 0.192 s
        const Vector2 offset = shake.advance(0.016F);
        EXPECT_LE(std::fabs(offset.x), 10.0F);
        EXPECT_LE(std::fabs(offset.y), 10.0F);
        largest = std::max(largest, offset.magnitude());
        // The reference picks which maximum this frame updates: frames 0 to 3 count as early, 4 to
        // 11 as late.
        float& phase = frame < 4 ? early : late;
        phase = std::max(phase, offset.magnitude());
    }
    EXPECT_GT(largest, 2.0F);
    EXPECT_GT(early, late); // it fades
    EXPECT_TRUE(shake.active());
    // The time now reaches 0.208 s, past the 0.2 s duration, so this step ends the shake.
    EXPECT_EQ(shake.advance(0.016F), Vector2{});
    EXPECT_FALSE(shake.active());

    shake.start(0.2F);
    shake.start(0.0F); // a zero-length shake is no shake
    EXPECT_FALSE(shake.active());
    EXPECT_EQ(shake.advance(0.016F), Vector2{});
}
