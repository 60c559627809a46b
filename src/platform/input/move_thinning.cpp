#include "platform/input/move_thinning.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace platform {

namespace {

/// The pointer a move belongs to: the mouse, or a touch by its backend finger id.
std::int64_t pointerKey(const RawEvent& e) {
    return e.kind == RawEvent::Kind::MouseMove ? INT64_MIN : e.finger;
}

} // namespace

std::size_t thinPointerMoves(std::vector<RawEvent>& queue, std::size_t cap) {
    if (queue.size() <= cap) {
        return 0;
    }
    const auto moves = static_cast<std::size_t>(std::count_if(
        queue.begin(), queue.end(), [](const RawEvent& e) { return e.isPointerMove(); }));
    const std::size_t others = queue.size() - moves;
    const std::size_t budget = cap > others ? cap - others : 1;
    const std::size_t stride = (moves + budget - 1) / budget;
    if (stride <= 1) {
        return 0;
    }

    // Walking backwards, a move is the last of its pointer's run when no later move of that
    // pointer came before the next non-move event.
    std::vector<bool> keep(queue.size(), true);
    std::unordered_set<std::int64_t> movedLater;
    for (std::size_t i = queue.size(); i-- > 0;) {
        const RawEvent& e = queue[i];
        if (!e.isPointerMove()) {
            movedLater.clear();
            continue;
        }
        keep[i] = movedLater.insert(pointerKey(e)).second;
    }
    std::size_t seen = 0;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (queue[i].isPointerMove() && !keep[i]) {
            keep[i] = seen++ % stride == 0;
        }
    }

    std::size_t out = 0;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        if (keep[i]) {
            queue[out++] = queue[i];
        }
    }
    const std::size_t dropped = queue.size() - out;
    queue.resize(out);
    return dropped;
}

} // namespace platform
