#pragma once

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

class AudioClip;
class Font;
class Material;
class Sprite;
class Template;
class Texture2D;

/// One field of one component in a scene or template document, as a component type's reader
/// sees it. Every read checks the value's type; on a mismatch it logs one line naming the
/// file, the object path, the component and the field, and returns nothing (or null), so the
/// reader leaves the component's default in place and loading goes on.
class FieldReader {
public:
    virtual ~FieldReader() = default;

    /// The field's name ("sprite"; "colors[2]" for a list element).
    [[nodiscard]] virtual const std::string& fieldName() const = 0;

    [[nodiscard]] virtual std::optional<bool> readBool() = 0;
    [[nodiscard]] virtual std::optional<int> readInt() = 0;
    [[nodiscard]] virtual std::optional<float> readFloat() = 0;
    [[nodiscard]] virtual std::optional<std::string> readString() = 0;
    /// [r, g, b, a] (or [r, g, b]) floats 0..1.
    [[nodiscard]] virtual std::optional<Color> readColor() = 0;
    /// Arrays of exactly 2, 2 or 3 (z = 0 when absent), and 4 numbers.
    [[nodiscard]] virtual std::optional<Vector2> readVector2() = 0;
    [[nodiscard]] virtual std::optional<Vector3> readVector3() = 0;
    [[nodiscard]] virtual std::optional<Vector4> readVector4() = 0;
    /// A string that must be one of `choices`; its index.
    [[nodiscard]] virtual std::optional<int>
    readChoice(std::initializer_list<std::string_view> choices) = 0;

    /// Asset paths (relative to the asset root, no extension), loaded through Resources. A
    /// path that names no asset of that kind is logged and gives null.
    [[nodiscard]] virtual std::shared_ptr<Sprite> readSprite() = 0;
    [[nodiscard]] virtual std::shared_ptr<Texture2D> readTexture() = 0;
    [[nodiscard]] virtual std::shared_ptr<Font> readFont(int pointSize) = 0;
    [[nodiscard]] virtual std::shared_ptr<AudioClip> readAudioClip() = 0;
    [[nodiscard]] virtual std::shared_ptr<Material> readMaterial() = 0;
    [[nodiscard]] virtual std::shared_ptr<Template> readTemplate() = 0;

    /// Calls `each` with a reader for every element of a list (its errors name the element,
    /// "field[i]") and returns true; logs, calls nothing and returns false when the value is
    /// not a list.
    virtual bool forEachElement(const std::function<void(FieldReader& element)>& each) = 0;

    /// A reference `{"ref": "Root/Child", "component": "Image"}` to an object or component
    /// of the same document. `assign` runs once the whole document is built, before anything
    /// wakes; a path that names nothing, or an object without a fitting component, is logged.
    template <class T> void readReference(std::function<void(Ref<T>)> assign) {
        deferReference([assign = std::move(assign)](GameObject& object, Component* named) {
            T* target = nullptr;
            if constexpr (std::is_same_v<T, GameObject>) {
                target = named == nullptr ? &object : nullptr;
            } else if (named != nullptr) {
                target = dynamic_cast<T*>(named);
            } else {
                target = object.getComponent<T>();
            }
            if (target == nullptr) {
                return false;
            }
            assign(Ref<T>(target));
            return true;
        });
    }

    /// Logs one line about this field (file, object path, component, field, then `message`).
    virtual void error(std::string_view message) = 0;

protected:
    /// `resolve` gets the referenced object and the component the reference names (null when
    /// it names none); it returns false when the target does not fit the field.
    virtual void deferReference(std::function<bool(GameObject&, Component*)> resolve) = 0;
};

/// A loaded asset, or nothing when it did not load (the setter keeps its default).
template <class A> std::optional<std::shared_ptr<A>> nonNull(std::shared_ptr<A> asset) {
    if (!asset) {
        return std::nullopt;
    }
    return asset;
}

/// The value a setter of type V takes, read from a field; nothing on a type mismatch.
/// Ref<T> setters are handled by ComponentType (they resolve later).
template <class V> std::optional<V> readFieldValue(FieldReader& reader) {
    if constexpr (std::is_same_v<V, bool>) {
        return reader.readBool();
    } else if constexpr (std::is_same_v<V, int>) {
        return reader.readInt();
    } else if constexpr (std::is_same_v<V, float>) {
        return reader.readFloat();
    } else if constexpr (std::is_same_v<V, std::string>) {
        return reader.readString();
    } else if constexpr (std::is_same_v<V, Color>) {
        return reader.readColor();
    } else if constexpr (std::is_same_v<V, Color32>) {
        auto colour = reader.readColor();
        return colour ? std::optional<Color32>(Color32::fromColor(*colour)) : std::nullopt;
    } else if constexpr (std::is_same_v<V, Vector2>) {
        return reader.readVector2();
    } else if constexpr (std::is_same_v<V, Vector3>) {
        return reader.readVector3();
    } else if constexpr (std::is_same_v<V, Vector4>) {
        return reader.readVector4();
    } else if constexpr (std::is_same_v<V, std::shared_ptr<Sprite>>) {
        return nonNull(reader.readSprite());
    } else if constexpr (std::is_same_v<V, std::shared_ptr<Texture2D>>) {
        return nonNull(reader.readTexture());
    } else if constexpr (std::is_same_v<V, std::shared_ptr<AudioClip>>) {
        return nonNull(reader.readAudioClip());
    } else if constexpr (std::is_same_v<V, std::shared_ptr<Material>>) {
        return nonNull(reader.readMaterial());
    } else if constexpr (std::is_same_v<V, std::shared_ptr<Template>>) {
        return nonNull(reader.readTemplate());
    } else {
        static_assert(sizeof(V) == 0, "no field reader for this setter's type; use a lambda");
    }
}

} // namespace platform
