/*
 * Converts between AdFailure values and text names by scanning one shared table, so both
 * directions use the same spelling.
 */
#include "platform/sdk/local_ad_network_settings.h"

#include <array>
#include <utility>

namespace platform {
namespace {

constexpr std::array<std::pair<AdFailure, const char*>, 5> kNames = {{
    {AdFailure::None, "none"},
    {AdFailure::NoFill, "no_fill"},
    {AdFailure::LoadError, "load_error"},
    {AdFailure::PlayError, "play_error"},
    {AdFailure::NeverAnswers, "never_answers"},
}};

} // namespace

std::optional<AdFailure> adFailureFromName(std::string_view name) {
    for (const auto& [failure, text] : kNames) {
        if (name == text) {
            return failure;
        }
    }
    // The match is exact and case-sensitive, and an unknown name stays distinct from the value
    // None.
    return std::nullopt;
}

const char* adFailureName(AdFailure failure) {
    for (const auto& [value, text] : kNames) {
        if (value == failure) {
            return text;
        }
    }
    // Reached only by a value the table does not list.
    return "none";
}

} // namespace platform
