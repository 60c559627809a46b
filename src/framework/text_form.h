#pragma once

#include "framework/type_name.h"

#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace inkpass {

/// A value written as text for a log line: text as itself (a null C string as empty text),
/// bools as True/False, numbers in their shortest usual form, enumerations as their value,
/// anything streamable through its operator<<, anything else as its type name.
template <class T> [[nodiscard]] std::string TextForm(const T& value) {
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, std::nullptr_t>) {
        return {};
    } else if constexpr (std::is_same_v<V, char*> || std::is_same_v<V, const char*>) {
        return value != nullptr ? std::string(value) : std::string();
    } else if constexpr (std::is_convertible_v<const V&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<V, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<V, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_arithmetic_v<V>) {
        std::ostringstream out;
        if constexpr (std::is_floating_point_v<V>) {
            out.precision(std::numeric_limits<V>::digits10);
        }
        out << +value;
        return out.str();
    } else if constexpr (std::is_enum_v<V>) {
        return std::to_string(static_cast<std::underlying_type_t<V>>(value));
    } else if constexpr (requires(std::ostream & out) { out << value; }) {
        std::ostringstream out;
        out << value;
        return out.str();
    } else {
        return FullTypeName<V>();
    }
}

} // namespace inkpass
