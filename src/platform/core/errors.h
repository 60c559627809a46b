#pragma once

#include <stdexcept>
#include <string>

namespace platform {

/// Reading through a handle whose target is gone, or a missing object the code needed. Thrown
/// inside a callback, it ends that callback only (the engine logs it and goes on).
class NullReferenceError : public std::runtime_error {
public:
    explicit NullReferenceError(const std::string& what) : std::runtime_error(what) {}
};

/// An index outside a list the code reached into.
class IndexOutOfRangeError : public std::out_of_range {
public:
    explicit IndexOutOfRangeError(const std::string& what) : std::out_of_range(what) {}
};

} // namespace platform
