#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>

namespace platform {

/// `array` (null, or from an earlier call) resized to `count` elements, moved in memory if need
/// be; std::bad_alloc, with `array` untouched, when there is no room. For the engine's plain
/// tables that live in constant-initialised statics, which nothing tears down at exit.
template <class T> [[nodiscard]] T* growArray(T* array, std::size_t count) {
    static_assert(std::is_trivially_copyable_v<T>, "realloc moves the bytes");
    auto* grown = static_cast<T*>(std::realloc(array, count * sizeof(T)));
    if (grown == nullptr) {
        throw std::bad_alloc();
    }
    return grown;
}

} // namespace platform
