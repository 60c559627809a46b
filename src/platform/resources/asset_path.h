#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// True for a path relative to the asset root that stays inside it: not empty, not absolute,
/// no "." or ".." parts, no backslashes or empty parts.
[[nodiscard]] bool isSafeAssetPath(std::string_view path);

/// `root/path + suffix` when the path is safe and names an existing regular file.
[[nodiscard]] std::optional<std::filesystem::path>
findAssetFile(const std::string& root, std::string_view path, std::string_view suffix);

} // namespace platform
