#pragma once

namespace platform {

class Camera;

/// Behaviours on a camera's object that draw once that camera has drawn the world (typically
/// immediate-mode lines, which then land in the camera's viewport).
class IPostRenderHandler {
public:
    virtual ~IPostRenderHandler() = default;
    virtual void onPostRender(Camera& camera) = 0;
};

/// Behaviours on any active object, called after each camera has drawn the world.
class IRenderObjectHandler {
public:
    virtual ~IRenderObjectHandler() = default;
    virtual void onRenderObject(Camera& camera) = 0;
};

} // namespace platform
