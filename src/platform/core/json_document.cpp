/*
 * Parses JSON under a depth limit enforced in the parser's callback. parseJson lets its own and
 * the library's exceptions through; parseJsonDocument turns them into an error text and an empty
 * result.
 */
#include "platform/core/json_document.h"

namespace platform {

JsonTooDeep::JsonTooDeep()
    : std::runtime_error("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels") {}

nlohmann::json parseJson(std::string_view text) {
    // The check runs as the parser opens each level, so a deep document stops early.
    const nlohmann::json::parser_callback_t limitDepth =
        [](int depth, nlohmann::json::parse_event_t event, nlohmann::json& /*parsed*/) {
            // The depth passed in counts the levels already open: the 128th bracket arrives with
            // 127 and passes, the 129th arrives with 128 and throws. Plain values inside the
            // deepest level are still accepted.
            if (depth >= kMaxJsonDepth && (event == nlohmann::json::parse_event_t::object_start ||
                                           event == nlohmann::json::parse_event_t::array_start)) {
                throw JsonTooDeep();
            }
            return true;
        };
    return nlohmann::json::parse(text.begin(), text.end(), limitDepth);
}

std::optional<nlohmann::json> parseJsonDocument(std::string_view text, std::string& error) {
    try {
        return parseJson(text);
    } catch (const JsonTooDeep& tooDeep) {
        error = tooDeep.what();
    } catch (const nlohmann::json::exception& bad) {
        error = std::string("not JSON (") + bad.what() + ")";
    }
    return std::nullopt;
}

} // namespace platform
