#pragma once

#include "platform/math/rect.h"
#include "platform/ui/graphic.h"

#include <memory>

namespace platform {

class ComponentRegistry;
class Texture2D;

/// A texture drawn over the rect (a region of it with uvRect); a solid rectangle without one.
/// Pictures written pixel by pixel show here after their `apply()`.
class RawImage : public Graphic {
public:
    RawImage() = default;

    [[nodiscard]] const std::shared_ptr<Texture2D>& texture() const { return m_texture; }
    void setTexture(std::shared_ptr<Texture2D> texture) { m_texture = std::move(texture); }
    /// The part of the texture shown, (u, v) from its bottom-left; (0, 0, 1, 1) by default.
    [[nodiscard]] Rect uvRect() const { return m_uvRect; }
    void setUvRect(Rect uv) { m_uvRect = uv; }

    /// Sizes the rect to the texture's pixel size (anchors kept); nothing without a texture.
    void setNativeSize();

    void populate(DrawList& list) override;

private:
    std::shared_ptr<Texture2D> m_texture;
    Rect m_uvRect{0, 0, 1, 1};
};

/// Scene-file fields: texture, color, raycastTarget.
void registerRawImage(ComponentRegistry& registry);

} // namespace platform
