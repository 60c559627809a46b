/*
 * Checks that thinPointerMoves shortens an overlong event queue by dropping pointer moves alone,
 * keeping the other events in order and each pointer where it stood before them. The first two
 * tests call it on hand-built queues and compare the result with the input. The last floods the
 * shared Input class through engine ticks and looks at the final touch and the log, so it attaches
 * and detaches Input itself.
 */
#include "platform/core/core.h"
#include "platform/core/debug_log.h"
#include "platform/input/input.h"
#include "platform/input/move_thinning.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;

namespace {

// Only x varies, so it serves as a tag that tells one move from another in the comparisons.
RawEvent touch(std::int64_t finger, TouchPhase phase, float x) {
    RawEvent e;
    e.kind = RawEvent::Kind::Touch;
    e.finger = finger;
    e.phase = phase;
    e.position = {x, 0};
    return e;
}

RawEvent key(KeyCode code) {
    RawEvent e;
    e.kind = RawEvent::Kind::Key;
    e.key = code;
    e.down = true;
    return e;
}

/// The last move of `finger` before the event at `index` (or -1 when there is none).
float lastMoveBefore(const std::vector<RawEvent>& queue, std::size_t index, std::int64_t finger) {
    // The test positions are never negative, so -1 cannot be mistaken for a real move.
    float x = -1;
    for (std::size_t i = 0; i < index; ++i) {
        if (queue[i].isPointerMove() && queue[i].finger == finger) {
            x = queue[i].position.x;
        }
    }
    return x;
}

} // namespace

TEST(MoveThinning, AQueueWithinTheCapIsLeftAlone) {
    std::vector<RawEvent> queue{touch(1, TouchPhase::Began, 0)};
    for (int i = 1; i <= 100; ++i) {
        queue.push_back(touch(1, TouchPhase::Moved, static_cast<float>(i)));
    }
    queue.push_back(touch(1, TouchPhase::Ended, 100));
    // 1 + 100 + 1 = 102 events, exactly the cap: the limit is inclusive.
    EXPECT_EQ(thinPointerMoves(queue, 102), 0U);
    EXPECT_EQ(queue.size(), 102U);
}

TEST(MoveThinning, AStormKeepsEveryOtherEventInOrderAndEachPointersLastMoveBeforeThem) {
    // Two fingers drawing at once, a key and a second stroke of the first finger, with far
    // more moves than a frame applies.
    std::vector<RawEvent> queue{touch(1, TouchPhase::Began, 0), touch(2, TouchPhase::Began, 0)};
    for (int i = 1; i <= 50000; ++i) {
        // Every third move belongs to finger 2, so its last x is 49998 while finger 1 ends at
        // 50000.
        queue.push_back(touch(i % 3 == 0 ? 2 : 1, TouchPhase::Moved, static_cast<float>(i)));
    }
    queue.push_back(key(KeyCode::Escape));
    queue.push_back(touch(1, TouchPhase::Ended, 50000));
    queue.push_back(touch(1, TouchPhase::Began, 7));
    for (int i = 1; i <= 30000; ++i) {
        // The offset keeps this stroke's values apart from the first one's, so a move kept from
        // the wrong stroke would show up in the comparison.
        queue.push_back(touch(1, TouchPhase::Moved, static_cast<float>(100000 + i)));
    }
    queue.push_back(touch(1, TouchPhase::Ended, 130000));
    queue.push_back(touch(2, TouchPhase::Ended, 49999));
    // Thinning edits the queue in place, so the comparison needs a copy of all 80007 events.
    const std::vector<RawEvent> before = queue;

    const std::size_t dropped = thinPointerMoves(queue, 1000);
    EXPECT_EQ(dropped, before.size() - queue.size());
    EXPECT_LE(queue.size(), 1010U) << "a few last moves may come on top of the cap";
    EXPECT_GE(queue.size(), 500U) << "the stroke keeps its shape";

    // The non-moves of the thinned queue are the original's, in order, and before each one
    // every pointer stands where it stood in the original.
    std::vector<std::size_t> originalOthers;
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (!before[i].isPointerMove()) {
            originalOthers.push_back(i);
        }
    }
    std::size_t next = 0;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (queue[i].isPointerMove()) {
            continue;
        }
        ASSERT_LT(next, originalOthers.size());
        // The nth non-move of the thinned queue is paired with the nth of the original, which
        // proves order and completeness together.
        const std::size_t j = originalOthers[next++];
        EXPECT_EQ(queue[i].kind, before[j].kind);
        EXPECT_EQ(queue[i].phase, before[j].phase);
        EXPECT_EQ(queue[i].position.x, before[j].position.x);
        for (const std::int64_t finger : {1, 2}) {
            // Before the Escape key, for example, finger 1 must still stand at 50000 and finger 2
            // at 49998; otherwise a stroke would end short of where it was drawn.
            EXPECT_EQ(lastMoveBefore(queue, i, finger), lastMoveBefore(before, j, finger))
                << "finger " << finger << " before event " << j;
        }
    }
    // Catches events lost from the tail, which the loop alone would not notice.
    EXPECT_EQ(next, originalOthers.size());
}

TEST(MoveThinning, InputAppliesAHundredThousandMovesInAFrameWithOneWarningAndEndsWhereTheyDid) {
    Engine engine;
    Screen::setSize(540, 960);
    Input::reset();
    Input::attach(engine, nullptr);
    LogCapture log;
    // The second round repeats the flood, so a warning logged for each flooded frame would be
    // counted twice.
    for (int frame = 0; frame < 2; ++frame) {
        Input::queueTouch(5, TouchPhase::Began, {10, 10});
        for (int i = 0; i < 100000; ++i) {
            Input::queueTouch(5, TouchPhase::Moved,
                              {static_cast<float>(i % 500), static_cast<float>(i % 900)});
        }
        engine.tick(0.016F);
        ASSERT_EQ(Input::touchCount(), 1);
        // The last i is 99999, so the touch must end at (499, 99), however many moves were dropped
        // on the way.
        EXPECT_EQ(Input::getTouch(0).position.x, 99999 % 500);
        EXPECT_EQ(Input::getTouch(0).position.y, 99999 % 900);
        Input::queueTouch(5, TouchPhase::Ended, {1, 1});
        engine.tick(0.016F);
    }
    EXPECT_EQ(log.count(LogSeverity::Warning), 1) << "one line for a storm, not one a frame";
    EXPECT_TRUE(log.contains("pointer moves between them were dropped"));
    Input::detach();
    Input::reset();
}
