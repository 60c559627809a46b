#include "platform/core/text_file.h"

#include <fstream>
#include <sstream>

namespace platform {

std::optional<std::string> readTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // Through the stream buffer: one read loop, where a character iterator goes byte by byte.
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return std::move(text).str();
}

} // namespace platform
