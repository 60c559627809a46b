#pragma once

#include "platform/math/rect.h"
#include "platform/math/vector4.h"

#include <memory>
#include <string>

namespace platform {

class Texture2D;

/// A region of a texture to draw, with an optional 9-slice border. The rect and the border are
/// in texture pixels, measured from the texture's bottom-left corner; the border is
/// (left, bottom, right, top). A sprite shares its texture with whoever else holds it.
class Sprite {
public:
    /// The whole of `texture`, no border.
    explicit Sprite(std::shared_ptr<Texture2D> texture);
    /// A region of `texture`; the rect is clipped to the texture and the border to the rect.
    Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector4 border = {});

    [[nodiscard]] const std::shared_ptr<Texture2D>& texture() const { return m_texture; }
    [[nodiscard]] const Rect& rect() const { return m_rect; }
    [[nodiscard]] const Vector4& border() const { return m_border; }
    [[nodiscard]] bool hasBorder() const;
    /// Overwrites the border (clipped so opposite edges never cross).
    void setBorder(Vector4 border);

    /// Texture coordinates of the rect, (u, v) in [0, 1] from the bottom-left.
    [[nodiscard]] Rect uvRect() const;

    [[nodiscard]] const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

private:
    std::shared_ptr<Texture2D> m_texture;
    Rect m_rect;
    Vector4 m_border;
    std::string m_name;
};

} // namespace platform
