#pragma once

#include <string>
#include <string_view>

namespace platform {

/// A short, one-way tag of a credential ("#" and 6 hex digits of a hash, or "none" when it is
/// empty) so a log can tell which account is configured without showing the credential.
[[nodiscard]] std::string secretFingerprint(std::string_view secret);

} // namespace platform
