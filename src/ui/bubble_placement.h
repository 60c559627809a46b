#pragma once

#include "platform/math/rect.h"
#include "platform/math/vector2.h"

#include <vector>

namespace inkpass {

/// Where a tip's speech bubble goes: inside an area, never over what must stay readable (the
/// caption), touching none of the obstacles (answer areas, the hand's way) if it can, as near an
/// anchor as that allows, with its tail on the edge that faces what it points at.
struct BubbleRequest {
    platform::Rect area;                   // the body stays inside; the tail may reach out
    platform::Vector2 size;                // the bubble's body
    float tailLength = 0.0F;               // how far the tail reaches out of the body
    float tailInset = 0.0F;                // the tail keeps this far from the body's corners
    std::vector<platform::Rect> keepOut;   // neither the body nor the tail ever covers these
    std::vector<platform::Rect> obstacles; // avoided; if nothing avoids them, covered least
    platform::Vector2 anchor;              // the body's centre wants to be here
    platform::Vector2 pointsAt;            // the tail points towards this
    float step = 10.0F;                    // candidate spacing
};

struct BubbleSpot {
    platform::Rect body;
    bool tailBelow = true; // the tail hangs from the bottom edge, else rises from the top
    float tailX = 0.0F;    // where the tail leaves the body (same space as the body)
    bool clear = false;    // touches no obstacle; otherwise the spot that overlaps them least
};

/// Tries the positions of a grid over the area and keeps the nearest clear one; when none is
/// clear, the one that covers the obstacles least. An area smaller than the bubble, or one with
/// no spot off the keep-out rects, gives the bubble centred on it (not clear).
[[nodiscard]] BubbleSpot placeBubble(const BubbleRequest& request);

} // namespace inkpass
