/*
 * Checks an asset path by its text alone, then looks for the file under the root, giving no result
 * for both a refused path and an absent file.
 */
#include "platform/resources/asset_path.h"

#include <algorithm>
#include <system_error>

namespace platform {

bool isSafeAssetPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // The <= lets a trailing slash produce an empty last part: "a/" yields "a", then "", and is
    // refused.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> findAssetFile(const std::string& root, std::string_view path,
                                                   std::string_view suffix) {
    if (!isSafeAssetPath(path)) {
        return std::nullopt;
    }
    std::string relative(path);
    relative.append(suffix);
    std::filesystem::path file = std::filesystem::path(root) / relative;
    // Passing an error code makes a failed lookup count as not found instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    return file;
}

} // namespace platform
