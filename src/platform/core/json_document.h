#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

/// Documents nested deeper than this are refused. Ours nest a few dozen levels at most; walks
/// over a deeper tree (building objects, describing a value in a log line) could exhaust the
/// stack.
inline constexpr int kMaxJsonDepth = 128;

/// The largest scene, template, material or catalogue file we read: ours are under 100 KB; a
/// file of hundreds of megabytes would hold the first frame for minutes and take gigabytes.
inline constexpr std::uintmax_t kMaxDocumentBytes = 8 * 1024 * 1024;

/// Thrown by parseJson for a document nested deeper than kMaxJsonDepth.
class JsonTooDeep : public std::runtime_error {
public:
    JsonTooDeep();
};

/// Parses a whole JSON document. Throws nlohmann's exceptions (parse_error for bad syntax,
/// out_of_range for a number no double holds, such as 1e999) and JsonTooDeep.
[[nodiscard]] nlohmann::json parseJson(std::string_view text);

/// The same without exceptions: nothing, with `error` set to a short reason ("not JSON (…)",
/// "nested deeper than 128 levels"), when the text is not a document we take.
[[nodiscard]] std::optional<nlohmann::json> parseJsonDocument(std::string_view text,
                                                              std::string& error);

} // namespace platform
