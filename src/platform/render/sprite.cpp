/*
 * Cuts a pixel rectangle out of a shared texture and keeps it and its 9-slice border within
 * bounds. Both constructors end in setBorder, which limits the border by the stored rect, so the
 * rect has to be settled first. uvRect later turns that rect into fractions of the texture size.
 */
#include "platform/render/sprite.h"

#include "platform/render/texture.h"

#include <algorithm>

namespace platform {

Sprite::Sprite(std::shared_ptr<Texture2D> texture)
    : Sprite(texture, texture ? Rect{0, 0, static_cast<float>(texture->width()),
                                     static_cast<float>(texture->height())}
                              : Rect{}) {}

Sprite::Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector4 border)
    : m_texture(std::move(texture)) {
    if (m_texture) {
        const auto w = static_cast<float>(m_texture->width());
        const auto h = static_cast<float>(m_texture->height());
        const float x0 = std::clamp(rect.xMin(), 0.0F, w);
        const float y0 = std::clamp(rect.yMin(), 0.0F, h);
        // Starting the far edge's range at x0 keeps the width from going negative: on a 64-wide
        // texture, 70..80 becomes 64..64, an empty rect.
        const float x1 = std::clamp(rect.xMax(), x0, w);
        const float y1 = std::clamp(rect.yMax(), y0, h);
        m_rect = Rect::minMaxRect(x0, y0, x1, y1);
    }
    setBorder(border);
}

bool Sprite::hasBorder() const {
    return m_border.x > 0 || m_border.y > 0 || m_border.z > 0 || m_border.w > 0;
}

void Sprite::setBorder(Vector4 border) {
    // The low edge wins: with a span of 10, edges of 7 and 6 become 7 and 3.
    auto fit = [](float& low, float& high, float span) {
        low = std::clamp(low, 0.0F, span);
        high = std::clamp(high, 0.0F, span - low);
    };
    fit(border.x, border.z, m_rect.width);
    fit(border.y, border.w, m_rect.height);
    m_border = border;
}

Rect Sprite::uvRect() const {
    if (!m_texture) {
        return Rect{0, 0, 1, 1};
    }
    const auto w = static_cast<float>(m_texture->width());
    const auto h = static_cast<float>(m_texture->height());
    return Rect{m_rect.x / w, m_rect.y / h, m_rect.width / w, m_rect.height / h};
}

} // namespace platform
