/*
 * Turns a sprite, or a plain colour when there is none, into triangles on a draw list. Each draw
 * reads the world placement from the RectTransform and then takes one of two paths: a single quad,
 * or a 16-vertex grid whose lines come from sliceNine. Nothing is cached here between draws, so a
 * changed sprite, border or rect is picked up by the next populate().
 */
#include "platform/ui/image.h"

#include "platform/registry/component_registry.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/ui/nine_slice.h"
#include "platform/ui/rect_transform.h"

namespace platform {

namespace {

bool isZero(Vector4 v) {
    return v.x == 0 && v.y == 0 && v.z == 0 && v.w == 0;
}

} // namespace

// One non-zero side is enough for the image's own border to replace all four of the sprite's: (0,
// 0, 0, 8) slices off only the top.
Vector4 Image::effectiveBorder() const {
    if (!isZero(m_border)) {
        return m_border;
    }
    return m_sprite ? m_sprite->border() : Vector4{};
}

void Image::setNativeSize() {
    RectTransform* rt = rectTransform();
    if (rt == nullptr || !m_sprite) {
        return;
    }
    // The size delta is what the anchors do not already give: a 100-wide sprite anchored across a
    // 300-wide parent gets -200.
    rt->setSizeWithCurrentAnchors(m_sprite->rect().size());
}

void Image::populate(DrawList& list) {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr) {
        return;
    }
    const Color32 color = Color32::fromColor(drawColor());
    if (color.a == 0) {
        return;
    }
    const Texture2D* texture = m_sprite ? m_sprite->texture().get() : nullptr;
    const Vector4 border = effectiveBorder();
    // Past this test m_sprite is non-null, because the texture came from it; the sliced path
    // relies on that.
    if (texture == nullptr || m_type == Type::Simple || isZero(border)) {
        Vector2 corners[4];
        rt->getWorldCorners2D(corners);
        list.addQuad(texture, corners, color, m_sprite ? m_sprite->uvRect() : Rect{0, 0, 1, 1});
        return;
    }
    const NineSliceGrid grid =
        sliceNine(rt->rect(), border, m_sprite->uvRect(),
                  {static_cast<float>(texture->width()), static_cast<float>(texture->height())});
    const Matrix4x4& world = rt->localToWorldMatrix();
    DrawVertex vertices[16];
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            const Vector3 p = world.multiplyPoint3x4({grid.x[i], grid.y[j], 0});
            vertices[j * 4 + i] = DrawVertex{{p.x, p.y}, color, {grid.u[i], grid.v[j]}};
        }
    }
    int indices[54];
    int n = 0;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Vertices run row by row from the bottom, four to a row: the middle cell has bl 5 and
            // tl 9, giving triangles 5, 9, 10 and 5, 10, 6.
            const int bl = j * 4 + i;
            const int tl = bl + 4;
            for (int k : {bl, tl, tl + 1, bl, tl + 1, bl + 1}) {
                indices[n++] = k;
            }
        }
    }
    list.addTriangles(texture, vertices, 16, indices, n);
}

void registerImage(ComponentRegistry& registry) {
    registry.add<Image>("Image")
        .field("sprite", &Image::setSprite)
        .field("color", &Image::setColor)
        .field("raycastTarget", &Image::setRaycastTarget)
        .field("imageType",
               [](Image& image, FieldReader& r) {
                   if (auto choice = r.readChoice({"simple", "sliced"})) {
                       image.setType(*choice == 1 ? Image::Type::Sliced : Image::Type::Simple);
                   }
               })
        .field("border", &Image::setBorder);
}

} // namespace platform
