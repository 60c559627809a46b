#pragma once

// Scene-file fields of the tools that go straight into a public data member.

#include "platform/core/ref.h"
#include "platform/resources/component_registry.h"
#include "platform/resources/field_reader.h"

#include <functional>
#include <type_traits>

namespace inkpass {

template <class U> struct IsToolRef : std::false_type {};
template <class U> struct IsToolRef<platform::Ref<U>> : std::true_type { using Target = U; };

/// A reader that stores the field's value in `member` (a Ref is wired once the document is
/// built); a value of the wrong type is logged by the reader and leaves the default.
template <class T, class V>
std::function<void(T&, platform::FieldReader&)> intoMember(V T::*member) {
    return [member](T& component, platform::FieldReader& reader) {
        if constexpr (IsToolRef<V>::value) {
            platform::Ref<T> self(&component);
            reader.readReference<typename IsToolRef<V>::Target>([self, member](V target) {
                if (T* live = self.get()) {
                    live->*member = target;
                }
            });
        } else if (auto value = platform::readFieldValue<V>(reader)) {
            component.*member = *value;
        }
    };
}

/// A colour written as [r, g, b, a] floats 0..1 into a 32-bit colour member.
template <class T>
std::function<void(T&, platform::FieldReader&)> intoColor32(platform::Color32 T::*member) {
    return [member](T& component, platform::FieldReader& reader) {
        if (auto value = reader.readColor()) {
            component.*member = platform::Color32::fromColor(*value);
        }
    };
}

/// A list of [x, y] points.
template <class T>
std::function<void(T&, platform::FieldReader&)>
intoPoints(std::vector<platform::Vector2> T::*member) {
    return [member](T& component, platform::FieldReader& reader) {
        std::vector<platform::Vector2> points;
        bool ok = reader.value().is_array();
        reader.forEachElement([&](platform::FieldReader& element) {
            if (auto point = element.readVector2()) {
                points.push_back(*point);
            } else {
                ok = false;
            }
        });
        if (ok) {
            component.*member = std::move(points);
        }
    };
}

} // namespace inkpass
