#pragma once

#include "platform/math/vector4.h"
#include "platform/ui/graphic.h"

#include <memory>

namespace platform {

class ComponentRegistry;
class Sprite;

/// A sprite, or a solid rectangle of its colour when it has none. Simple stretches the sprite
/// over the rect; Sliced keeps the sprite's border at its pixel size (one sprite pixel is one
/// canvas unit) and stretches the middle.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced };

    Image() = default;

    [[nodiscard]] const std::shared_ptr<Sprite>& sprite() const { return m_sprite; }
    /// Null draws a solid rectangle.
    void setSprite(std::shared_ptr<Sprite> sprite) { m_sprite = std::move(sprite); }
    [[nodiscard]] Type type() const { return m_type; }
    void setType(Type type) { m_type = type; }
    /// The slice border (left, bottom, right, top) in sprite pixels; zero uses the sprite's.
    [[nodiscard]] Vector4 border() const { return m_border; }
    void setBorder(Vector4 border) { m_border = border; }
    /// The border slicing uses: the image's own, else the sprite's.
    [[nodiscard]] Vector4 effectiveBorder() const;

    /// Sizes the rect to the sprite's pixel size (anchors kept); nothing without a sprite.
    void setNativeSize();

    void populate(DrawList& list) override;

private:
    std::shared_ptr<Sprite> m_sprite;
    Type m_type = Type::Simple;
    Vector4 m_border;
};

/// Scene-file fields: sprite, color, raycastTarget, imageType ("simple", "sliced"), border.
void registerImage(ComponentRegistry& registry);

} // namespace platform
