/*
 * Keeps one global queue of line vertices, filled between begin and end, and turns it into
 * one-pixel-wide quads in a DrawList. Each vertex stores its space and its tinted colour at the
 * moment of the call, so later state changes do not affect it. To draw one pass alone, a caller
 * takes mark before the pass and gives it to flushSince, which draws and removes the tail of the
 * queue. flushInto draws the whole queue over the full frame.
 */
#include "platform/render/immediate_lines.h"

#include "platform/core/debug_log.h"
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

struct LineVertex {
    Vector2 position;
    // True for fractions of the viewport, false for pixels. The conversion waits until the flush,
    // when the viewport is known.
    bool normalised;
    Color color;
};

struct State {
    std::vector<LineVertex> vertices; // pairs of completed lines
    std::vector<bool> matrixStack;    // saved "normalised" flags
    bool normalised = false;
    bool open = false;
    bool pending = false; // first vertex of a line in vertices.back()
    Color color = Color::white();
    Color tint = Color::white();
};

State& state() {
    static State s;
    return s;
}

// Lines nobody draws (no renderer running) must not pile up for ever.
constexpr std::size_t kMaxQueuedVertices = 1U << 20U;

} // namespace

void GL::pushMatrix() {
    state().matrixStack.push_back(state().normalised);
}

void GL::popMatrix() {
    State& s = state();
    if (s.matrixStack.empty()) {
        Debug::logError("GL.popMatrix without a matching pushMatrix");
        return;
    }
    s.normalised = s.matrixStack.back();
    s.matrixStack.pop_back();
}

void GL::loadOrtho() {
    state().normalised = true;
}

void GL::loadPixelMatrix() {
    state().normalised = false;
}

void GL::setPass(Color tint) {
    state().tint = tint;
}

void GL::begin() {
    State& s = state();
    if (s.open) {
        Debug::logError("GL.begin inside another begin; the open list continues");
        return;
    }
    s.open = true;
    s.pending = false;
}

void GL::color(Color color) {
    state().color = color;
}

void GL::vertex3(float x, float y, float /*z*/) {
    State& s = state();
    if (!s.open) {
        Debug::logError("GL.vertex outside begin/end is ignored");
        return;
    }
    // Tested only between lines, so clearing cannot separate the two vertices of a pair.
    if (s.vertices.size() >= kMaxQueuedVertices && !s.pending) {
        Debug::logWarning("GL: too many lines queued without a frame drawing them; dropped");
        s.vertices.clear();
    }
    s.vertices.push_back({{x, y}, s.normalised, s.color * s.tint});
    s.pending = !s.pending;
}

void GL::end() {
    State& s = state();
    if (!s.open) {
        Debug::logError("GL.end without begin");
        return;
    }
    // Dropping the lone vertex keeps the queue even; otherwise every later line would pair the
    // wrong ends.
    if (s.pending) {
        s.vertices.pop_back();
    }
    s.open = false;
    s.pending = false;
}

int GL::queuedLineCount() {
    const State& s = state();
    const std::size_t complete = s.vertices.size() - (s.pending ? 1 : 0);
    return static_cast<int>(complete / 2);
}

namespace {

/// Quads for the complete lines in vertices [first, end), placed in `viewport`.
void appendLines(const State& s, std::size_t first, std::size_t end, DrawList& list,
                 Rect viewport) {
    // Through pixel centres, so a line at x = 50 lights pixel column 50 and nothing else.
    auto toPixels = [&](const LineVertex& v) {
        // A normalised x of 0.5 in a viewport 800 wide starting at x = 100 becomes 400 + 100 + 0.5
        // = 500.5.
        const Vector2 p =
            v.normalised ? Vector2{v.position.x * viewport.width, v.position.y * viewport.height}
                         : v.position;
        return p + Vector2{viewport.x + 0.5F, viewport.y + 0.5F};
    };
    for (std::size_t i = first; i + 1 < end; i += 2) {
        const Vector2 a = toPixels(s.vertices[i]);
        const Vector2 b = toPixels(s.vertices[i + 1]);
        Vector2 along = b - a;
        const float length = along.magnitude();
        // A one-pixel-wide quad along the line (a square dot for a zero-length one).
        along = length > 1e-6F ? along / length : Vector2{1, 0};
        // Half a pixel to each side gives the width, and `pad` extends both ends by half a pixel
        // so the end pixels are covered in full. A line from (10, 20) to (14, 20) becomes a quad
        // over x 10 to 15 and y 20 to 21: five pixels.
        const Vector2 side = Vector2{-along.y, along.x} * 0.5F;
        const Vector2 pad = along * 0.5F;
        const DrawVertex quad[4] = {
            {a - side - pad, Color32::fromColor(s.vertices[i].color), {}},
            {a + side - pad, Color32::fromColor(s.vertices[i].color), {}},
            {b + side + pad, Color32::fromColor(s.vertices[i + 1].color), {}},
            {b - side + pad, Color32::fromColor(s.vertices[i + 1].color), {}},
        };
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        list.addTriangles(nullptr, quad, 4, indices, 6);
    }
}

std::size_t completeVertices(const State& s) {
    return s.vertices.size() - (s.pending ? 1 : 0);
}

// Leaves the vertices alone, since flushSince keeps earlier lines queued. A list still open is
// closed here, so the next drawing code needs its own begin.
void resetDrawingState(State& s) {
    s.matrixStack.clear();
    s.normalised = false;
    s.open = false;
    s.pending = false;
    s.color = Color::white();
    s.tint = Color::white();
}

} // namespace

void GL::flushInto(DrawList& list, int width, int height) {
    const State& s = state();
    appendLines(s, 0, completeVertices(s), list,
                Rect{0, 0, static_cast<float>(width), static_cast<float>(height)});
    clear();
}

std::size_t GL::mark() {
    // Leaves out a half-finished line, so a mark falls between pairs and appendLines can start
    // from it.
    return completeVertices(state());
}

void GL::flushSince(std::size_t mark, DrawList& list, Rect viewport) {
    State& s = state();
    const std::size_t end = completeVertices(s);
    if (mark < end) {
        appendLines(s, mark, end, list, viewport);
    }
    // The queue may have been emptied since the mark was taken; without min, resize would then
    // fill it up with blank vertices. An unpaired last vertex goes too.
    s.vertices.resize(std::min(mark, s.vertices.size()));
    resetDrawingState(s);
}

void GL::clear() {
    State& s = state();
    s.vertices.clear();
    resetDrawingState(s);
}

} // namespace platform
