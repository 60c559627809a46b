/*
 * Produces readable type names by demangling the runtime's spelling, and shortens them by dropping
 * template arguments and qualifiers.
 */
#include "framework/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace inkpass {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string SimpleTypeName(std::string_view fullName) {
    // Drop every bracketed template argument list first, so that "A<x::y>::B" keeps "B".
    std::string plain;
    int depth = 0;
    for (const char c : fullName) {
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            depth = depth > 0 ? depth - 1 : 0;
        } else if (depth == 0) {
            plain.push_back(c);
        }
    }
    // "inkpass::Callback<int>" is "inkpass::Callback" by now; colon is 7, so substr(9) gives
    // "Callback".
    const auto colon = plain.rfind("::");
    return colon == std::string::npos ? plain : plain.substr(colon + 2);
}

} // namespace inkpass
