#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

/// The whole file as bytes; nothing when it cannot be opened or read.
[[nodiscard]] std::optional<std::string> readTextFile(const std::filesystem::path& file);

/// The same for a file that may hold at most `maxBytes`: a larger one is refused without being
/// read into memory. On failure `error` says why ("cannot be read", "is 104857600 bytes, more
/// than the 1048576 it may have").
[[nodiscard]] std::optional<std::string> readTextFile(const std::filesystem::path& file,
                                                      std::uintmax_t maxBytes, std::string& error);

} // namespace platform
