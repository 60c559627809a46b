#pragma once

#include "platform/math/color.h"

#include <memory>
#include <string>

namespace platform {

class Texture2D;

/// A colour and an optional texture, as the line tools draw with. Stored as
/// `X.material.json`: `{"color": [r, g, b, a], "texture": "UI/brush_0"}` (both optional).
struct Material {
    std::string name;
    Color color = Color::white();
    /// Asset path of the texture ("" for none) and the texture itself once loaded.
    std::string texturePath;
    std::shared_ptr<Texture2D> texture;
};

} // namespace platform
