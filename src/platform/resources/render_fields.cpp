/*
 * Tells a ComponentRegistry which document fields Camera and QuadRenderer accept and what each one
 * does to a component. registerRenderComponents runs one helper per type, and the helper adds the
 * type and chains its fields: a setter where the value can be passed on directly, a lambda where
 * it must first be combined or converted.
 */
#include "platform/resources/render_fields.h"

#include "platform/registry/component_registry.h"
#include "platform/render/camera.h"
#include "platform/render/quad_renderer.h"

namespace platform {

namespace {

void registerCamera(ComponentRegistry& registry) {
    registry.add<Camera>("Camera")
        .field("orthographic", &Camera::setOrthographic)
        .field("orthographicSize", &Camera::setOrthographicSize)
        .field("fieldOfView", &Camera::setFieldOfView)
        .field("nearClipPlane",
               [](Camera& c, FieldReader& r) {
                   // setClipPlanes takes both planes, so the one not named is read back from the
                   // camera. With a far plane of 100, a value of 0.5 here calls setClipPlanes(0.5,
                   // 100).
                   if (auto near = r.readFloat()) {
                       c.setClipPlanes(*near, c.farClipPlane());
                   }
               })
        .field("farClipPlane",
               [](Camera& c, FieldReader& r) {
                   if (auto far = r.readFloat()) {
                       c.setClipPlanes(c.nearClipPlane(), *far);
                   }
               })
        .field("rect",
               [](Camera& c, FieldReader& r) {
                   if (auto v = r.readVector4()) {
                       c.setRect({v->x, v->y, v->z, v->w});
                   }
               })
        .field("depth", &Camera::setDepth)
        .field("clearFlags",
               [](Camera& c, FieldReader& r) {
                   // The choice is cast straight to the enum, so the order of these names has to
                   // match the values of CameraClearFlags.
                   if (auto choice = r.readChoice({"SolidColor", "Nothing"})) {
                       c.setClearFlags(static_cast<CameraClearFlags>(*choice));
                   }
               })
        .field("backgroundColor", &Camera::setBackgroundColor);
}

void registerQuadRenderer(ComponentRegistry& registry) {
    registry.add<QuadRenderer>("QuadRenderer")
        .field("size", &QuadRenderer::setSize)
        .field("pivot", &QuadRenderer::setPivot)
        .field("color", &QuadRenderer::setColor)
        .field("sortingOrder", &QuadRenderer::setSortingOrder)
        .field("material", &QuadRenderer::setSharedMaterial);
}

} // namespace

void registerRenderComponents(ComponentRegistry& registry) {
    registerCamera(registry);
    registerQuadRenderer(registry);
}

} // namespace platform
