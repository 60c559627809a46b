/*
 * Turns each camera's view of a scene into triangles in window pixels, appended to a draw list.
 * Cameras are taken in drawing order; for each one the background comes first, then the quads from
 * back to front, then whatever its render callbacks draw. Quads are transformed, clipped and
 * projected here on the CPU, so the list receives flat 2D vertices and the order of appending
 * decides what covers what. Callbacks may change the scene, so handlers and the camera are held
 * through Ref and checked again before use.
 */
#include "platform/render/camera_renderer.h"

#include "platform/core/component_walk.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/immediate_lines.h"
#include "platform/render/quad_renderer.h"
#include "platform/render/render_callbacks.h"
#include "platform/resources/material.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

// A corner before the perspective divide. Clipping here, where position and uv both vary linearly
// along an edge, lets one factor interpolate the two.
struct ClipVertex {
    Vector4 clip;
    Vector2 uv;
};

/// At most 4 corners plus one per frustum plane.
constexpr std::size_t kMostClipped = 10;
using Polygon = std::array<ClipVertex, kMostClipped>;

/// Signed distance of a clip-space point inside one frustum plane (>= 0 is inside).
float inside(const Vector4& p, int plane) {
    // The planes come from -w <= x, y, z <= w. For x = 2 and w = 1, plane 1 gives -1, so the point
    // is outside on the right.
    switch (plane) {
    case 0:
        return p.w + p.x;
    case 1:
        return p.w - p.x;
    case 2:
        return p.w + p.y;
    case 3:
        return p.w - p.y;
    case 4:
        return p.w + p.z;
    default:
        return p.w - p.z;
    }
}

/// Cuts the polygon `in` (count vertices) at one plane into `out`; returns the new count.
std::size_t clipAgainst(const Polygon& in, std::size_t count, int plane, Polygon& out) {
    // Walks the edges a to b, wrapping from the last vertex to the first: an inside start vertex
    // is kept, and an edge that changes sides adds its crossing point. Vertex order is preserved,
    // which the triangle fan relies on.
    std::size_t n = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const ClipVertex& a = in[i];
        const ClipVertex& b = in[(i + 1) % count];
        const float da = inside(a.clip, plane);
        const float db = inside(b.clip, plane);
        if (da >= 0 && n < kMostClipped) {
            out[n++] = a;
        }
        if ((da >= 0) != (db >= 0) && n < kMostClipped) {
            // With da = 3 and db = -1 the crossing lies at t = 0.75. The divisor cannot be zero,
            // since one distance is negative and the other is not.
            const float t = da / (da - db);
            out[n++] = {Vector4::lerpUnclamped(a.clip, b.clip, t),
                        Vector2::lerpUnclamped(a.uv, b.uv, t)};
        }
    }
    return n;
}

} // namespace

void CameraRenderer::appendView(const Camera& camera, const Scene& scene, DrawList& list) {
    const Rect viewport = camera.pixelRect();
    if (viewport.width <= 0 || viewport.height <= 0) {
        return;
    }
    if (camera.clearFlags() == CameraClearFlags::SolidColor) {
        // Same corner order as kUv below: bottom left, top left, top right, bottom right.
        const Vector2 corners[4] = {{viewport.xMin(), viewport.yMin()},
                                    {viewport.xMin(), viewport.yMax()},
                                    {viewport.xMax(), viewport.yMax()},
                                    {viewport.xMax(), viewport.yMin()}};
        list.addQuad(nullptr, corners, Color32::fromColor(camera.backgroundColor()));
    }

    const Matrix4x4 view = camera.worldToCameraMatrix();
    const Matrix4x4 viewProjection = camera.projectionMatrix() * view;
    // Refilled for each view; the pointers in it are used only within this call.
    m_items.clear();
    forEachActiveBehaviour<QuadRenderer>(scene, [&](const QuadRenderer& quad) {
        const Vector3 centre = quad.transform().position();
        m_items.push_back({&quad, view.multiplyPoint3x4(centre).z});
    });
    // Painter's order: the most negative view z is the farthest away.
    std::stable_sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
        // The sorting order outranks distance: a quad of order 1 covers one of order 0 even from
        // farther away. Only centres are compared, so quads that cross each other are not split.
        if (a.renderer->sortingOrder() != b.renderer->sortingOrder()) {
            return a.renderer->sortingOrder() < b.renderer->sortingOrder();
        }
        return a.depth < b.depth;
    });

    for (const Item& item : m_items) {
        const QuadRenderer& quad = *item.renderer;
        const Material* material = quad.sharedMaterial().get();
        Color tint = quad.color();
        const Texture2D* texture = nullptr;
        if (material != nullptr) {
            tint = tint * material->color;
            texture = material->texture.get();
        }
        const Color32 color = Color32::fromColor(tint);
        // Tested after conversion, so a tint whose alpha becomes 0 as a Color32 is skipped as
        // well.
        if (color.a == 0) {
            continue;
        }
        Vector3 world[4];
        quad.getWorldCorners(world);
        static constexpr Vector2 kUv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        Polygon a;
        Polygon b;
        for (std::size_t i = 0; i < 4; ++i) {
            a[i] = {viewProjection * Vector4{world[i].x, world[i].y, world[i].z, 1.0F}, kUv[i]};
        }
        std::size_t count = 4;
        // The swap leaves the newest polygon in a after each pass. Fewer than 3 vertices means
        // nothing visible is left, so the loop stops early.
        for (int plane = 0; plane < 6 && count >= 3; ++plane) {
            count = clipAgainst(a, count, plane, b);
            std::swap(a, b);
        }
        if (count < 3) {
            continue;
        }
        DrawVertex vertices[kMostClipped];
        // A fan over n vertices has n - 2 triangles, so 10 vertices need at most 24 indices.
        int indices[(kMostClipped - 2) * 3];
        for (std::size_t i = 0; i < count; ++i) {
            const Vector4& c = a[i].clip;
            // Clipping leaves w at zero or above, and the floor keeps the divide finite when it is
            // about zero.
            const float w = c.w > 1e-6F ? c.w : 1e-6F;
            const Vector2 ndc{c.x / w, c.y / w};
            // Maps -1..1 onto the viewport: ndc.x = 0.5 with x = 100 and width 800 gives 100 +
            // 0.75 * 800 = 700.
            vertices[i] = {{viewport.x + (ndc.x + 1.0F) * 0.5F * viewport.width,
                            viewport.y + (ndc.y + 1.0F) * 0.5F * viewport.height},
                           color,
                           a[i].uv};
        }
        int indexCount = 0;
        for (std::size_t i = 1; i + 1 < count; ++i) { // a fan: (0, 1, 2), (0, 2, 3), ...
            indices[indexCount++] = 0;
            indices[indexCount++] = static_cast<int>(i);
            indices[indexCount++] = static_cast<int>(i + 1);
        }
        list.addTriangles(texture, vertices, static_cast<int>(count), indices, indexCount);
    }
}

void CameraRenderer::appendCameras(const Scene& scene, DrawList& list) {
    for (Camera* camera : Camera::allCameras(scene)) {
        const Ref<Camera> alive(camera);
        // An empty viewport adds nothing here, but the callbacks below still run.
        appendView(*camera, scene, list);
        // Taken before any callback, so that flushSince below handles only what this camera's
        // callbacks record.
        const std::size_t mark = GL::mark();
        // Collected first: a callback may change the hierarchy.
        std::vector<Ref<Behaviour>> post;
        for (const auto& component : camera->gameObject().components()) {
            // The kind check comes first because the static_cast is valid only for a Behaviour.
            if (component->kind() == ObjectKind::Behaviour &&
                static_cast<Behaviour&>(*component).enabled() &&
                componentAs<IPostRenderHandler>(*component) != nullptr) {
                post.emplace_back(static_cast<Behaviour*>(component.get()));
            }
        }
        std::vector<Ref<Behaviour>> objects;
        forEachActiveBehaviour<IRenderObjectHandler>(scene, [&](IRenderObjectHandler& handler) {
            // The handler interface is not itself a Behaviour, so a dynamic_cast is needed to
            // reach the object that Ref can track.
            objects.emplace_back(dynamic_cast<Behaviour*>(&handler));
        });
        for (const Ref<Behaviour>& handler : post) {
            Behaviour* live = handler.get();
            // An earlier callback may have destroyed this handler or the camera passed to it.
            if (live != nullptr && alive) {
                Engine::guarded(
                    live, [&] { dynamic_cast<IPostRenderHandler&>(*live).onPostRender(*camera); });
            }
        }
        for (const Ref<Behaviour>& handler : objects) {
            Behaviour* live = handler.get();
            if (live != nullptr && alive) {
                Engine::guarded(live, [&] {
                    dynamic_cast<IRenderObjectHandler&>(*live).onRenderObject(*camera);
                });
            }
        }
        // Read again after the callbacks, which may have changed the camera's rect or destroyed
        // the camera.
        const Rect viewport = alive ? camera->pixelRect() : Rect{};
        GL::flushSince(mark, list, viewport);
    }
}

} // namespace platform
