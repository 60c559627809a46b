#pragma once

#include "platform/core/behaviour.h"
#include "platform/math/color.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/ray.h"
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"

#include <vector>

namespace platform {

class Scene;

enum class CameraClearFlags {
    SolidColor, // fills its viewport with backgroundColor before drawing
    Nothing,    // draws over what earlier cameras left
};

/// A view of the world from its object: looks along the object's forward axis (+z) with its up
/// axis up, through an orthographic or a perspective projection, into a region of the window
/// (`rect`, normalised). Every enabled camera draws the world's QuadRenderers, in ascending
/// `depth`, before the screen canvases, which keep their own rule (window pixels, scaled from
/// the 1080-wide design) whether or not a camera exists.
///
/// Screen points are window pixels with the origin at the bottom left; viewport points are
/// 0..1 across this camera's rect. In both, z is the distance in front of the camera in world
/// units.
class Camera : public Behaviour {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    [[nodiscard]] bool orthographic() const { return m_orthographic; }
    void setOrthographic(bool orthographic) { m_orthographic = orthographic; }
    /// Half the visible height in world units (orthographic).
    [[nodiscard]] float orthographicSize() const { return m_orthographicSize; }
    void setOrthographicSize(float halfHeight);
    /// The vertical field of view in degrees (perspective), kept within (0, 180).
    [[nodiscard]] float fieldOfView() const { return m_fieldOfView; }
    void setFieldOfView(float degrees);
    [[nodiscard]] float nearClipPlane() const { return m_near; }
    [[nodiscard]] float farClipPlane() const { return m_far; }
    /// Both distances in front of the camera; near must be positive and below far.
    void setClipPlanes(float near, float far);
    /// The window region drawn into, as fractions of the window (0, 0, 1, 1 by default).
    [[nodiscard]] Rect rect() const { return m_rect; }
    void setRect(Rect normalised) { m_rect = normalised; }
    /// Cameras draw in ascending depth (scene order among equals).
    [[nodiscard]] float depth() const { return m_depth; }
    void setDepth(float depth) { m_depth = depth; }
    [[nodiscard]] CameraClearFlags clearFlags() const { return m_clearFlags; }
    void setClearFlags(CameraClearFlags flags) { m_clearFlags = flags; }
    [[nodiscard]] Color backgroundColor() const { return m_background; }
    void setBackgroundColor(Color color) { m_background = color; }

    /// The region drawn into, in window pixels (origin bottom left).
    [[nodiscard]] Rect pixelRect() const;
    /// Width / height of pixelRect (1 for an empty one).
    [[nodiscard]] float aspect() const;

    /// World to the camera's own space in the usual projection convention: x right, y up,
    /// looking down -z (the object's scale is ignored).
    [[nodiscard]] Matrix4x4 worldToCameraMatrix() const;
    [[nodiscard]] Matrix4x4 projectionMatrix() const;

    [[nodiscard]] Vector3 worldToViewportPoint(Vector3 world) const;
    [[nodiscard]] Vector3 worldToScreenPoint(Vector3 world) const;
    [[nodiscard]] Vector3 viewportToWorldPoint(Vector3 viewport) const;
    [[nodiscard]] Vector3 screenToWorldPoint(Vector3 screen) const;
    [[nodiscard]] Vector3 screenToViewportPoint(Vector3 screen) const;
    [[nodiscard]] Vector3 viewportToScreenPoint(Vector3 viewport) const;
    /// From the near plane through the point (perspective: from the camera's position
    /// direction; orthographic: parallel to forward), direction unit length.
    [[nodiscard]] Ray viewportPointToRay(Vector2 viewport) const;
    [[nodiscard]] Ray screenPointToRay(Vector2 screen) const;

    /// The first enabled camera on an active object tagged "MainCamera"; null when none.
    [[nodiscard]] static Camera* main();
    /// Enabled cameras on active objects of `scene`, in drawing order (depth, then scene
    /// order).
    [[nodiscard]] static std::vector<Camera*> allCameras(const Scene& scene);

private:
    /// A viewport point at distance `distance` in the camera's local axes (+z forward).
    [[nodiscard]] Vector3 viewportToLocal(Vector2 viewport, float distance) const;

    bool m_orthographic = false;
    float m_orthographicSize = 5.0F;
    float m_fieldOfView = 60.0F;
    float m_near = 0.3F;
    float m_far = 1000.0F;
    Rect m_rect{0, 0, 1, 1};
    float m_depth = 0.0F;
    CameraClearFlags m_clearFlags = CameraClearFlags::SolidColor;
    Color m_background{0.19F, 0.3F, 0.47F, 1.0F};
};

} // namespace platform
