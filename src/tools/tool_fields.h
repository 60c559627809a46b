#pragma once

// Scene-file fields of the tools with a shape of their own (plain members bind through
// ComponentType::field).

#include "platform/registry/component_registry.h"
#include "platform/registry/field_reader.h"

#include <functional>
#include <vector>

namespace inkpass {

/// A list of [x, y] points.
template <class T>
std::function<void(T&, platform::FieldReader&)>
intoPoints(std::vector<platform::Vector2> T::*member) {
    return [member](T& component, platform::FieldReader& reader) {
        std::vector<platform::Vector2> points;
        bool allPoints = true;
        const bool isList = reader.forEachElement([&](platform::FieldReader& element) {
            if (auto point = element.readVector2()) {
                points.push_back(*point);
            } else {
                allPoints = false;
            }
        });
        if (isList && allPoints) {
            component.*member = std::move(points);
        }
    };
}

} // namespace inkpass
