#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/box_collider2d.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

#include <chrono>
#include <cstdint>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class Button;
class Image;
class InputField;
class Text;
} // namespace platform

namespace inkpass {

/// Helpers over scene objects and UI widgets. Lookups give nullptr for "no object": a child
/// index outside the children, or a child without the wanted component.
class Extentions {
public:
    Extentions() = delete;

    /// Shows or hides the scene object of `img`.
    static void SetActive(platform::Image& img, bool isValue);
    /// Shows or hides the scene object of `tf`.
    static void SetActioe(platform::Transform& tf, bool isValue);

    /// `s` read as a decimal int: blanks (space, tab, line breaks) around it and one leading
    /// sign allowed; `defaultResult` for anything else, including values outside int.
    [[nodiscard]] static int TryParseInt(std::string_view s, int defaultResult);

    [[nodiscard]] static platform::Image* GetImage(platform::GameObject& go, int index);
    [[nodiscard]] static platform::Image* GetImage(platform::Image& img, int index);
    [[nodiscard]] static platform::Button* GetButton(platform::GameObject& go, int index);
    [[nodiscard]] static platform::Text* GetText(platform::GameObject& go, int index);
    [[nodiscard]] static platform::Text* GetText(platform::Button& btn, int index);
    [[nodiscard]] static platform::InputField* GetInputField(platform::GameObject& go, int index);
    /// The child of `go` at `index`.
    [[nodiscard]] static platform::GameObject* GetSceneObject(platform::GameObject& go, int index);
    [[nodiscard]] static platform::Collider2D* GetCollider2D(platform::GameObject& go);
    /// The image on the direct child of `tf` named `name`.
    [[nodiscard]] static platform::Image* FindImage(platform::Transform& tf, std::string_view name);
    /// The object of the direct child of `tf` named `name`.
    [[nodiscard]] static platform::GameObject* FindSceneObject(platform::Transform& tf,
                                                               std::string_view name);
    /// The T on the direct child of `tf` named `name`.
    template <class T>
    [[nodiscard]] static T* Find(platform::Transform& tf, std::string_view name) {
        platform::Transform* child = tf.find(name);
        return child != nullptr ? child->gameObject().getComponent<T>() : nullptr;
    }

    /// Enables or disables the 2D collider of `go`, if it has one.
    static void SetCollider2DEnable(platform::GameObject& go, bool isValue);
    /// Adds a box collider; only with `set_enable` is it enabled and sized `width` × `height`
    /// (otherwise it keeps a new collider's size).
    static void AddCollider2D(platform::GameObject& go, bool set_enable, float width, float height);

    /// The T on `child`'s object, added when there is none; with `set_enable`, enabled too
    /// when T can be.
    template <class T> static T& GetOrAddComponent(platform::Component& child, bool set_enable) {
        platform::GameObject& object = child.gameObject();
        T* component = object.getComponent<T>();
        if (component == nullptr) {
            component = &object.addComponent<T>();
        }
        if constexpr (requires { component->setEnabled(true); }) {
            if (set_enable) {
                component->setEnabled(true);
            }
        }
        return *component;
    }

    /// Shuffles in place (Fisher–Yates) with a new generator seeded from the clock.
    template <class T> static void Shuffle(std::vector<T>& list) {
        std::mt19937_64 rng(ClockSeed());
        std::size_t k = list.size();
        while (k > 1) {
            std::uniform_int_distribution<std::size_t> pick(0, k - 1);
            const std::size_t j = pick(rng);
            --k;
            using std::swap;
            swap(list[j], list[k]);
        }
    }

private:
    [[nodiscard]] static std::uint64_t ClockSeed();
    template <class T> [[nodiscard]] static T* OnChild(platform::GameObject& go, int index) {
        platform::GameObject* child = GetSceneObject(go, index);
        return child != nullptr ? child->getComponent<T>() : nullptr;
    }
};

} // namespace inkpass
