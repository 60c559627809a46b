#include "platform/core/text_file.h"

#include <fstream>
#include <sstream>
#include <vector>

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

std::optional<std::string> readTextFile(const std::filesystem::path& file, std::uintmax_t maxBytes,
                                        std::string& error) {
    const auto tooLarge = [&](std::uintmax_t size) {
        error = "is " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
                " it may have";
        return std::nullopt;
    };
    std::error_code statError;
    const std::uintmax_t size = std::filesystem::file_size(file, statError);
    if (!statError && size > maxBytes) {
        return tooLarge(size);
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return std::nullopt;
    }
    // At most one byte past the limit, so a file that grows (or a pipe) is caught as well.
    std::string text;
    std::vector<char> chunk(64 * 1024);
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
        if (text.size() > maxBytes) {
            error = "holds more than the " + std::to_string(maxBytes) + " bytes it may have";
            return std::nullopt;
        }
    }
    if (in.bad()) {
        error = "cannot be read";
        return std::nullopt;
    }
    return text;
}

} // namespace platform
