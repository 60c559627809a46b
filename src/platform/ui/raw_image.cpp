/*
 * Draws one texture region, or a plain coloured rectangle, as a single quad placed by the
 * RectTransform.
 */
#include "platform/ui/raw_image.h"

#include "platform/registry/component_registry.h"
#include "platform/render/draw_list.h"
#include "platform/render/texture.h"
#include "platform/ui/rect_transform.h"

namespace platform {

void RawImage::setNativeSize() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || !m_texture) {
        return;
    }
    rt->setSizeWithCurrentAnchors(
        {static_cast<float>(m_texture->width()), static_cast<float>(m_texture->height())});
}

void RawImage::populate(DrawList& list) {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return;
    }
    const Color32 color = Color32::fromColor(drawColor());
    // Tested after tint and conversion, so an image whose tint alone is transparent adds no quad
    // either.
    if (color.a == 0) {
        return;
    }
    Vector2 corners[4];
    rt->getWorldCorners2D(corners);
    // Without a texture a null pointer is passed on, and the quad is still added in the draw
    // colour.
    list.addQuad(m_texture.get(), corners, color, m_uvRect);
}

void registerRawImage(ComponentRegistry& registry) {
    // The texture region is not among the fields, so an image loaded from a scene shows the whole
    // texture until code calls setUvRect().
    registry.add<RawImage>("RawImage")
        .field("texture", &RawImage::setTexture)
        .field("color", &RawImage::setColor)
        .field("raycastTarget", &RawImage::setRaycastTarget);
}

} // namespace platform
