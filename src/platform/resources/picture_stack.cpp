/*
 * Blends one decoded picture onto another in place, pixel by pixel, with colours not premultiplied
 * by alpha.
 */
#include "platform/resources/picture_stack.h"

#include <cmath>
#include <cstddef>

namespace platform {

bool drawOver(DecodedPicture& base, const DecodedPicture& layer) {
    // On any difference the base stays untouched. Equal pixel counts let one index serve both
    // pictures.
    if (base.width != layer.width || base.height != layer.height ||
        base.fileWidth != layer.fileWidth || base.fileHeight != layer.fileHeight ||
        base.pixels.size() != layer.pixels.size()) {
        return false;
    }
    for (std::size_t i = 0; i < base.pixels.size(); ++i) {
        const Color32 top = layer.pixels[i];
        if (top.a == 0) {
            continue;
        }
        Color32& under = base.pixels[i];
        // Together with the skip above, this leaves both alphas above zero, so the division by `a`
        // is defined.
        if (top.a == 255 || under.a == 0) {
            under = top;
            continue;
        }
        const float ta = static_cast<float>(top.a) / 255.0F;
        // The lower pixel counts only as far as the top lets it through: red 200 at alpha 128 over
        // opaque red 100 gives about 150.
        const float ua = static_cast<float>(under.a) / 255.0F * (1.0F - ta);
        const float a = ta + ua;
        auto channel = [&](std::uint8_t t, std::uint8_t u) {
            const float value = (static_cast<float>(t) * ta + static_cast<float>(u) * ua) / a;
            return static_cast<std::uint8_t>(std::lround(value));
        };
        under = Color32{channel(top.r, under.r), channel(top.g, under.g), channel(top.b, under.b),
                        static_cast<std::uint8_t>(std::lround(a * 255.0F))};
    }
    return true;
}

} // namespace platform
