#pragma once

#include "platform/render/picture_file.h"

namespace platform {

/// Draws `layer` over `base` (straight alpha, "over" as a vector renderer composites one group
/// above another). Both must be the same size, and come from files of the same size (layers
/// scaled as they decode can round to one size from two); false (and `base` unchanged) when
/// they are not.
bool drawOver(DecodedPicture& base, const DecodedPicture& layer);

} // namespace platform
