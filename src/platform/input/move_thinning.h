#pragma once

#include "platform/input/raw_event.h"

#include <cstddef>
#include <vector>

namespace platform {

/// How many queued events one frame applies in full. A device or a stuck driver can queue far
/// more in a frame than a finger makes (every move reaches hit tests and the drawing); past
/// this the moves are thinned.
inline constexpr std::size_t kEventsPerFrameCap = 4096;

/// Thins the pointer moves of `queue` so that at most about `cap` events remain: every other
/// event (presses, releases, keys, wheel) stays, in order, and so does the last move of each
/// pointer before anything else happens, so presses and releases land where the pointer
/// really was and each pointer ends the frame where it is. Between those, moves are kept at an
/// even stride. Returns how many were dropped (0 when the queue is within `cap`).
std::size_t thinPointerMoves(std::vector<RawEvent>& queue, std::size_t cap = kEventsPerFrameCap);

} // namespace platform
