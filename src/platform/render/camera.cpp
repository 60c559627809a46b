/*
 * Turns a camera's settings and its object's position and rotation into matrices, points and rays.
 * Setters keep the old value when given unusable numbers, so the conversions can divide by sizes
 * and tangents without checking again. Every conversion goes through pixelRect, directly or by way
 * of aspect, so a change of window size shows up at the next call with nothing cached. World,
 * viewport and screen points convert in both directions, and the two directions must use the same
 * half height for a given distance.
 */
#include "platform/render/camera.h"

#include "platform/core/application.h"
#include "platform/core/component_walk.h"
#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/math/mathf.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float kSmallest = 1e-4F;

} // namespace

void Camera::setOrthographicSize(float halfHeight) {
    // The negated comparison also rejects NaN, which fails every comparison.
    if (!(halfHeight > kSmallest) || !std::isfinite(halfHeight)) {
        Debug::logWarning("Camera: the orthographic size must be positive; kept", this);
        return;
    }
    m_orthographicSize = halfHeight;
}

void Camera::setFieldOfView(float degrees) {
    if (!std::isfinite(degrees)) {
        Debug::logWarning("Camera: the field of view must be a number; kept", this);
        return;
    }
    // Finite values are clamped, not refused: 200 becomes 179. At 180 the half angle would be 90
    // degrees, where the tangent has no finite value.
    m_fieldOfView = std::clamp(degrees, 0.01F, 179.0F);
}

void Camera::setClipPlanes(float near, float far) {
    // A finite far above near makes near finite too, so near needs no check of its own.
    if (!(near > 0) || !(far > near) || !std::isfinite(far)) {
        Debug::logWarning("Camera: clip planes need 0 < near < far; kept", this);
        return;
    }
    m_near = near;
    m_far = far;
}

Rect Camera::pixelRect() const {
    const auto w = static_cast<float>(Screen::width());
    const auto h = static_cast<float>(Screen::height());
    // The part of the window the rect covers (a rect reaching outside is cut at the edges).
    const float x0 = std::clamp(m_rect.xMin(), 0.0F, 1.0F) * w;
    const float y0 = std::clamp(m_rect.yMin(), 0.0F, 1.0F) * h;
    const float x1 = std::clamp(m_rect.xMax(), 0.0F, 1.0F) * w;
    const float y1 = std::clamp(m_rect.yMax(), 0.0F, 1.0F) * h;
    // The max keeps width and height from going negative. A rect from 0.5 to 1.5 in a 1000 pixel
    // window spans 500 to 1000; one wholly to the right of the window collapses to width 0.
    return Rect::minMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.width > 0 && r.height > 0 ? r.width / r.height : 1.0F;
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Matrix4x4 placement =
        Matrix4x4::trs(transform().position(), transform().rotation(), Vector3::one());
    // The flip makes points in front negative in z: one 5 units ahead gets z = -5. CameraRenderer
    // sorts by this sign.
    return Matrix4x4::scale({1, 1, -1}) * placement.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    const float a = aspect();
    if (m_orthographic) {
        const float s = m_orthographicSize;
        return Matrix4x4::ortho(-s * a, s * a, -s, s, m_near, m_far);
    }
    return Matrix4x4::perspective(m_fieldOfView, a, m_near, m_far);
}

Vector3 Camera::worldToViewportPoint(Vector3 world) const {
    const Vector3 local =
        Quaternion::inverse(transform().rotation()) * (world - transform().position());
    const float a = aspect();
    float halfHeight = m_orthographicSize;
    if (!m_orthographic) {
        const float tanHalf = std::tan(m_fieldOfView * Mathf::kDeg2Rad * 0.5F);
        // A point on the camera plane has no place on screen; keep it finite.
        const float depth = std::abs(local.z) > kSmallest ? local.z : kSmallest;
        // Behind the camera, depth and so halfHeight are negative, which mirrors x and y; the
        // returned z keeps its sign so that callers can tell.
        halfHeight = depth * tanHalf;
    }
    // With an orthographic size of 5 and aspect 2, a local x of 5 gives (5 / 10 + 1) * 0.5 = 0.75.
    return {(local.x / (halfHeight * a) + 1.0F) * 0.5F, (local.y / halfHeight + 1.0F) * 0.5F,
            local.z};
}

Vector3 Camera::viewportToScreenPoint(Vector3 viewport) const {
    const Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::screenToViewportPoint(Vector3 screen) const {
    const Rect r = pixelRect();
    const float w = r.width > 0 ? r.width : 1.0F;
    const float h = r.height > 0 ? r.height : 1.0F;
    return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

Vector3 Camera::worldToScreenPoint(Vector3 world) const {
    return viewportToScreenPoint(worldToViewportPoint(world));
}

Vector3 Camera::viewportToLocal(Vector2 viewport, float distance) const {
    const float a = aspect();
    float halfHeight = m_orthographicSize;
    if (!m_orthographic) {
        halfHeight = distance * std::tan(m_fieldOfView * Mathf::kDeg2Rad * 0.5F);
    }
    // Undoes worldToViewportPoint: with size 5 and aspect 2, a viewport x of 0.75 gives 0.5 * 5 *
    // 2 = 5.
    return {(viewport.x * 2.0F - 1.0F) * halfHeight * a, (viewport.y * 2.0F - 1.0F) * halfHeight,
            distance};
}

Vector3 Camera::viewportToWorldPoint(Vector3 viewport) const {
    const Vector3 local = viewportToLocal({viewport.x, viewport.y}, viewport.z);
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::screenToWorldPoint(Vector3 screen) const {
    return viewportToWorldPoint(screenToViewportPoint(screen));
}

Ray Camera::viewportPointToRay(Vector2 viewport) const {
    const Vector3 onNear = viewportToWorldPoint({viewport.x, viewport.y, m_near});
    if (m_orthographic) {
        return {onNear, transform().forward()};
    }
    // The direction needs a point away from the camera, which holds because setClipPlanes keeps
    // near above 0; at distance 0 every viewport point would fall on the camera itself.
    return {onNear, (onNear - transform().position()).normalized()};
}

Ray Camera::screenPointToRay(Vector2 screen) const {
    const Vector3 v = screenToViewportPoint({screen.x, screen.y, 0});
    return viewportPointToRay({v.x, v.y});
}

Camera* Camera::main() {
    if (!Engine::exists()) {
        return nullptr;
    }
    // A tagged object whose cameras are all disabled is passed over and the search goes on.
    for (GameObject* tagged : GameObject::findGameObjectsWithTag(kMainCameraTag)) {
        for (Camera* camera : tagged->getComponents<Camera>()) {
            if (camera->enabled()) {
                return camera;
            }
        }
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras(const Scene& scene) {
    std::vector<Camera*> cameras = activeBehaviours<Camera>(scene);
    // Stability keeps scene order among cameras of equal depth.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return cameras;
}

} // namespace platform
