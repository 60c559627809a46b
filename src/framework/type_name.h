#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace inkpass {

/// The readable name of a type as the compiler spells it ("inkpass::Callback<int>").
[[nodiscard]] std::string FullTypeName(const std::type_info& type);
/// A full name without namespaces, enclosing classes and template arguments ("Callback").
[[nodiscard]] std::string SimpleTypeName(std::string_view fullName);

template <class T> [[nodiscard]] std::string FullTypeName() {
    return FullTypeName(typeid(T));
}
template <class T> [[nodiscard]] std::string SimpleTypeName() {
    return SimpleTypeName(FullTypeName<T>());
}

} // namespace inkpass
