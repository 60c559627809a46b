#pragma once

#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/math/vector3.h"

#include <cstddef>

namespace platform {

class DrawList;

/// Immediate-mode lines, as post-render drawing code issues them: between begin() and end()
/// every two vertices make one line, in the space of the current matrix — window pixels (origin
/// bottom left) by default or after loadPixelMatrix(), the normalised viewport (0..1, origin
/// bottom left) after loadOrtho(). Lines queue up during the frame; the UI renderer draws them
/// over the canvases, one pixel wide, and empties the queue. Main thread only.
class GL {
public:
    /// Saves the current matrix; popMatrix() brings it back.
    static void pushMatrix();
    /// Restores the last pushed matrix; with nothing pushed it logs and keeps the current one.
    static void popMatrix();
    static void loadOrtho();
    static void loadPixelMatrix();

    /// A material pass: every following vertex colour is multiplied by `tint` until the next
    /// pass or the end of the frame.
    static void setPass(Color tint);

    static void begin();
    /// The colour of the vertices that follow (white at the start of a frame).
    static void color(Color color);
    static void vertex3(float x, float y, float z);
    static void vertex(Vector3 v) { vertex3(v.x, v.y, v.z); }
    /// Closes the list; a vertex left without a partner is dropped.
    static void end();

    [[nodiscard]] static int queuedLineCount();
    /// Appends the queued lines to `list` for a frame of width x height pixels, then empties
    /// the queue and resets the matrix, colour and pass.
    static void flushInto(DrawList& list, int width, int height);
    /// Empties the queue and resets the state without drawing.
    static void clear();

    /// A place in the queue, for drawing what one pass adds (a camera's post-render calls).
    [[nodiscard]] static std::size_t mark();
    /// Appends the lines queued since `mark` to `list`, placed in `viewport` (window pixels):
    /// normalised coordinates span it, pixel coordinates start at its corner. Removes only
    /// those lines; earlier ones stay queued. Resets the matrix, colour and pass.
    static void flushSince(std::size_t mark, DrawList& list, Rect viewport);
};

} // namespace platform
