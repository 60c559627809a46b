#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/registry/field_reader.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

/// One component type as documents name it: how to add it to an object, how to find it there
/// (for references), and its fields in the order they are applied.
struct ComponentTypeInfo {
    using FieldApply = std::function<void(Component&, FieldReader&)>;
    struct Field {
        std::string name;
        FieldApply apply;
    };

    std::string name;
    /// Adds the component (a transform type replaces the object's transform) and returns it.
    std::function<Component&(GameObject&)> add;
    /// The object's component of this type, or null.
    std::function<Component*(GameObject&)> find;
    /// Transforms are added before every other component of the object.
    bool isTransform = false;
    std::vector<Field> fields;

    [[nodiscard]] const Field* field(std::string_view fieldName) const {
        for (const Field& f : fields) {
            if (f.name == fieldName) {
                return &f;
            }
        }
        return nullptr;
    }
};

/// Declares the fields of component type T; returned by ComponentRegistry::add.
template <class T> class ComponentType {
public:
    explicit ComponentType(ComponentTypeInfo& info) : m_info(&info) {}

    /// A field read by a function of its own (enums, lists, several setters at once).
    ComponentType& field(std::string name, std::function<void(T&, FieldReader&)> read) {
        m_info->fields.push_back(
            {std::move(name), [read = std::move(read)](Component& c, FieldReader& r) {
                 read(static_cast<T&>(c), r);
             }});
        return *this;
    }

    /// A field that goes straight into a setter; the value's type follows the setter's
    /// parameter (bool, int, float, string, Color, Color32, Vector2/3/4, an asset, or Ref<U>,
    /// which is resolved once the document is built).
    template <class Owner, class V>
    requires std::is_base_of_v<Owner, T> ComponentType& field(std::string name,
                                                              void (Owner::*setter)(V)) {
        using Value = std::remove_cvref_t<V>;
        return field(std::move(name), [setter](T& component, FieldReader& reader) {
            readInto<Value>(component, reader,
                            [setter](T& live, Value value) { (live.*setter)(std::move(value)); });
        });
    }

    /// A field that goes straight into a public data member, of the same value types as a
    /// setter's; the member keeps its default when the value does not fit.
    template <class Owner, class V>
    requires(std::is_base_of_v<Owner, T> &&
             !std::is_function_v<V>) ComponentType& field(std::string name, V Owner::*member) {
        return field(std::move(name), [member](T& component, FieldReader& reader) {
            readInto<V>(component, reader,
                        [member](T& live, V value) { live.*member = std::move(value); });
        });
    }

private:
    template <class Value, class Store>
    static void readInto(T& component, FieldReader& reader, Store store) {
        if constexpr (IsRef<Value>::value) {
            Ref<T> self(&component);
            reader.readReference<typename IsRef<Value>::Target>(
                [self, store = std::move(store)](Value target) {
                    if (T* live = self.get()) {
                        store(*live, std::move(target));
                    }
                });
        } else if (auto value = readFieldValue<Value>(reader)) {
            store(component, std::move(*value));
        }
    }

    template <class U> struct IsRef : std::false_type {};
    template <class U> struct IsRef<Ref<U>> : std::true_type { using Target = U; };

    ComponentTypeInfo* m_info;
};

/// The component types documents may name. Each type registers itself through a plain
/// function next to it (`registerImage(registry)`), called from one list per module (the
/// engine's registerEngineComponents, the game's folder lists), so nothing depends on static
/// initialisers.
class ComponentRegistry {
public:
    /// Registers T under `name` (replacing an earlier registration of that name) and returns
    /// the builder for its fields.
    template <class T> ComponentType<T> add(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        ComponentTypeInfo info;
        info.name = name;
        info.add = [](GameObject& object) -> Component& { return object.addComponent<T>(); };
        info.find = [](GameObject& object) -> Component* { return object.getComponent<T>(); };
        info.isTransform = std::is_base_of_v<Transform, T>;
        auto [it, inserted] = m_types.insert_or_assign(std::move(name), std::move(info));
        (void)inserted;
        return ComponentType<T>(it->second);
    }

    [[nodiscard]] const ComponentTypeInfo* find(std::string_view name) const {
        auto it = m_types.find(name);
        return it == m_types.end() ? nullptr : &it->second;
    }
    [[nodiscard]] bool contains(std::string_view name) const { return find(name) != nullptr; }
    [[nodiscard]] std::vector<std::string> names() const {
        std::vector<std::string> out;
        out.reserve(m_types.size());
        for (const auto& entry : m_types) {
            out.push_back(entry.first);
        }
        return out;
    }

private:
    std::map<std::string, ComponentTypeInfo, std::less<>> m_types;
};

} // namespace platform
