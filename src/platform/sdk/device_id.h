#pragma once

#include <string>
#include <string_view>

namespace platform {

/// A new random device id in the 8-4-4-4-12 lowercase hex form of a version-4 UUID.
[[nodiscard]] std::string newDeviceId();
/// True when `text` has exactly that form.
[[nodiscard]] bool isDeviceId(std::string_view text);

} // namespace platform
