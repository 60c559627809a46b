#include "platform/render/immediate_lines.h"

#include "platform/core/debug_log.h"
#include "platform/render/draw_list.h"

#include <cmath>
#include <vector>

namespace platform {

namespace {

struct LineVertex {
    Vector2 position;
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

void GL::flushInto(DrawList& list, int width, int height) {
    State& s = state();
    const std::size_t complete = s.vertices.size() - (s.pending ? 1 : 0);
    // Through pixel centres, so a line at x = 50 lights pixel column 50 and nothing else.
    auto toPixels = [&](const LineVertex& v) {
        const Vector2 p = v.normalised ? Vector2{v.position.x * static_cast<float>(width),
                                                 v.position.y * static_cast<float>(height)}
                                       : v.position;
        return p + Vector2{0.5F, 0.5F};
    };
    for (std::size_t i = 0; i + 1 < complete; i += 2) {
        const Vector2 a = toPixels(s.vertices[i]);
        const Vector2 b = toPixels(s.vertices[i + 1]);
        Vector2 along = b - a;
        const float length = along.magnitude();
        // A one-pixel-wide quad along the line (a square dot for a zero-length one).
        along = length > 1e-6F ? along / length : Vector2{1, 0};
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
    clear();
}

void GL::clear() {
    State& s = state();
    s.vertices.clear();
    s.matrixStack.clear();
    s.normalised = false;
    s.open = false;
    s.pending = false;
    s.color = Color::white();
    s.tint = Color::white();
}

} // namespace platform
