/*
 * Finds a place for a speech bubble by trying a grid of positions inside the allowed area. Each
 * candidate gets its tail, is dropped if body and tail touch a keep-out rect, and is otherwise
 * rated by how much of the obstacles it covers, then by its distance from the anchor. The cost
 * grows with grid positions times rects, so a smaller step is finer but slower.
 */
#include "ui/bubble_placement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace inkpass {
namespace {

// A gap makes the width or height negative. Both are tested, as two negative values would multiply
// to a positive area.
float overlapArea(const platform::Rect& a, const platform::Rect& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
    return w > 0.0F && h > 0.0F ? w * h : 0.0F;
}

/// The body with its tail, as placed for `body`.
BubbleSpot spotFor(const BubbleRequest& request, const platform::Rect& body) {
    BubbleSpot spot;
    spot.body = body;
    spot.tailBelow = request.pointsAt.y < body.center().y;
    const float lo = body.xMin() + request.tailInset;
    const float hi = body.xMax() - request.tailInset;
    // A body from 100 to 300 with inset 20 and a target at x 310 puts the tail at 280. A body
    // narrower than two insets has no valid range, which std::clamp must not be given, so the tail
    // goes to the middle.
    spot.tailX = lo <= hi ? std::clamp(request.pointsAt.x, lo, hi) : body.center().x;
    return spot;
}

/// The body grown by the tail's reach on the side the tail is on.
platform::Rect footprint(const BubbleSpot& spot, float tailLength) {
    platform::Rect r = spot.body;
    // The rect's y is its lower edge, so added height grows it upwards; a tail below needs the
    // shift down as well.
    r.height += tailLength;
    if (spot.tailBelow) {
        r.y -= tailLength;
    }
    return r;
}

/// Candidate positions of one axis: every `step` from lo to hi, hi included.
std::vector<float> positions(float lo, float hi, float step) {
    std::vector<float> out;
    if (hi < lo) {
        out.push_back((lo + hi) * 0.5F); // does not fit: centred
        return out;
    }
    // From 0 to 25 with step 10 this gives 0, 10, 20 and then 25, so the far edge is tried even
    // when the step misses it.
    for (float v = lo; v < hi; v += step) {
        out.push_back(v);
    }
    out.push_back(hi);
    return out;
}

} // namespace

BubbleSpot placeBubble(const BubbleRequest& request) {
    // At least one pixel, as a zero or negative step would keep the loop in positions() from
    // ending.
    const float step = std::max(request.step, 1.0F);
    const platform::Rect& area = request.area;
    const float w = request.size.x;
    const float h = request.size.y;
    const std::vector<float> xs = positions(area.xMin(), area.xMax() - w, step);
    const std::vector<float> ys = positions(area.yMin(), area.yMax() - h, step);

    // The centred spot is the answer when the keep-out rects rule out every candidate.
    BubbleSpot best =
        spotFor(request, {area.center().x - w * 0.5F, area.center().y - h * 0.5F, w, h});
    float bestCovered = std::numeric_limits<float>::max();
    float bestDistance = std::numeric_limits<float>::max();
    for (const float y : ys) {
        for (const float x : xs) {
            const BubbleSpot spot = spotFor(request, {x, y, w, h});
            const platform::Rect taken = footprint(spot, request.tailLength);
            if (std::any_of(request.keepOut.begin(), request.keepOut.end(),
                            [&](const platform::Rect& r) { return r.overlaps(taken); })) {
                continue;
            }
            float covered = 0.0F;
            for (const platform::Rect& obstacle : request.obstacles) {
                // Where obstacles overlap each other, the shared part counts once for each of
                // them.
                covered += overlapArea(taken, obstacle);
            }
            const float distance = platform::Vector2::distance(spot.body.center(), request.anchor);
            // Distance decides only between equal coverage. On a full tie the earlier candidate
            // stays, which is the one with the lower y, then the lower x.
            if (covered < bestCovered || (covered == bestCovered && distance < bestDistance)) {
                best = spot;
                bestCovered = covered;
                bestDistance = distance;
            }
        }
    }
    best.clear = bestCovered == 0.0F; // never set when no spot was allowed at all
    return best;
}

} // namespace inkpass
