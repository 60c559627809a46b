#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

/// The whole file as bytes; nothing when it cannot be opened or read.
[[nodiscard]] std::optional<std::string> readTextFile(const std::filesystem::path& file);

} // namespace platform
