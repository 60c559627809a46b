#pragma once

// Objects and components a test goes on to read: a missing one fails the test there and then,
// rather than being read through a null pointer.

#include "platform/core/game_object.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace testsupport {

/// `object`, which the test needs; `what` names it in the failure. A null one fails the test
/// and throws, so the test stops before reading it (gtest reports the throw as well).
inline platform::GameObject& present(platform::GameObject* object, std::string_view what) {
    if (object == nullptr) {
        ADD_FAILURE() << "no object " << what;
        throw std::runtime_error("no object " + std::string(what));
    }
    return *object;
}

/// The T of `object` (named `what` in the failure); fails the test and throws, as present()
/// does, when the object is null or has no T.
template <class T> T& componentOf(const platform::GameObject* object, std::string_view what) {
    T* component = object != nullptr ? object->getComponent<T>() : nullptr;
    if (component == nullptr) {
        ADD_FAILURE() << (object == nullptr ? "no object " : "no such component on ") << what;
        throw std::runtime_error("no component on " + std::string(what));
    }
    return *component;
}

} // namespace testsupport
