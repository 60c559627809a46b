#pragma once

#include "platform/math/matrix4x4.h"
#include "platform/math/rect.h"

#include <vector>

namespace platform {

class Camera;
class DrawList;
class QuadRenderer;
class Scene;

/// Turns what the cameras see into triangles of a frame. For each enabled camera, in drawing
/// order: its clear, its view of every enabled QuadRenderer (clipped to its frustum, by
/// sorting order then farthest first, each quad in window pixels), then the post-render callbacks
/// of the camera's object and the render-object callbacks of the scene, whose immediate-mode lines
/// go into that camera's viewport. A scene without cameras adds nothing.
class CameraRenderer {
public:
    /// Appends every camera's part of the frame to `list`.
    void appendCameras(const Scene& scene, DrawList& list);
    /// One camera's clear and world quads (no callbacks).
    void appendView(const Camera& camera, const Scene& scene, DrawList& list);

private:
    struct Item {
        const QuadRenderer* renderer;
        float depth;
    };
    std::vector<Item> m_items; // kept between frames
};

} // namespace platform
