#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/slab_allocator.h"
#include "platform/core/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

class Scene;

/// A named node of the scene: hierarchy (through its transform), activity and components —
/// nothing else. Its parent (or the scene, for a root) owns it; it owns its components and,
/// through its transform, its children.
class GameObject final : public Object {
public:
    /// Creates an active root object in the engine's scene and returns it (owned by the scene).
    static GameObject& create(std::string name);
    /// The same, with a transform of type T (e.g. a RectTransform) from the start.
    template <class T> static GameObject& createWith(std::string name);

    ~GameObject() override;

    [[nodiscard]] const std::string& name() const override { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    [[nodiscard]] Transform& transform() const { return *m_transform; }

    /// A label scenes give objects so code can find them by role ("MainCamera", "CarPlayer");
    /// "Untagged" by default.
    [[nodiscard]] const std::string& tag() const { return m_tag; }
    void setTag(std::string tag) { m_tag = std::move(tag); }
    [[nodiscard]] bool compareTag(std::string_view tag) const { return m_tag == tag; }
    /// The first object active in the hierarchy with this tag (depth-first over the roots).
    [[nodiscard]] static GameObject* findWithTag(std::string_view tag);
    /// Every object active in the hierarchy with this tag, in hierarchy order.
    [[nodiscard]] static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);

    [[nodiscard]] bool activeSelf() const { return m_activeSelf; }
    [[nodiscard]] bool activeInHierarchy() const { return m_activeInHierarchy; }
    /// Activates or deactivates; components of objects whose activity in the hierarchy changes
    /// get onEnable / onDisable (and awake on first activation) before this returns.
    void setActive(bool active);

    /// Adds a component built from `args`. Adding a Transform type replaces the transform
    /// (children and local placement carry over); there is only ever one. Throws
    /// std::logic_error on an object whose destruction is under way.
    template <class T, class... Args> T& addComponent(Args&&... args);
    template <class T> [[nodiscard]] T* getComponent() const;
    template <class T> [[nodiscard]] std::vector<T*> getComponents() const;
    /// Depth-first from this object; inactive objects only with includeInactive.
    template <class T> [[nodiscard]] T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> [[nodiscard]] T* getComponentInParent() const;
    using ComponentList =
        std::vector<std::unique_ptr<Component>, SlabStdAllocator<std::unique_ptr<Component>>>;
    [[nodiscard]] const ComponentList& components() const { return m_components; }

    /// The first object active in the hierarchy with this name ("a/b" walks down from a root).
    [[nodiscard]] static GameObject* find(std::string_view name);

    [[nodiscard]] bool destroyPending() const { return m_destroyPending; }
    [[nodiscard]] bool dontDestroyOnLoad() const { return m_dontDestroyOnLoad; }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;

    GameObject(std::string&& name, std::unique_ptr<Transform> transform);
    static GameObject& adopt(std::unique_ptr<GameObject> object);
    void refuseIfDoomed() const;
    void attach(std::unique_ptr<Component> component);
    void replaceTransform(std::unique_ptr<Transform> transform);
    /// Recomputes activity in the hierarchy for this subtree after a change above it.
    void refreshActivity();
    /// Sets activity in the hierarchy below a parent whose activity is `parentActive`, and
    /// lists the objects whose activity changed, in hierarchy order.
    static void collectFlips(GameObject& object, bool parentActive, std::vector<ObjectId>& flipped);

    std::string m_name;
    std::string m_tag = "Untagged";
    std::unique_ptr<Transform> m_transform;
    ComponentList m_components;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_destroyPending = false;
    bool m_dontDestroyOnLoad = false;
    bool m_destroying = false; // inside a destruction batch
    bool m_unlinking = false;  // to be swept out of its parent's list
};

template <class T> GameObject& GameObject::createWith(std::string name) {
    static_assert(std::is_base_of_v<Transform, T>);
    return adopt(
        std::unique_ptr<GameObject>(new GameObject(std::move(name), std::make_unique<T>())));
}

template <class T, class... Args> T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "addComponent needs a Component type");
    refuseIfDoomed();
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        ref.m_hooks = Behaviour::hooksOf<T>();
    }
    if constexpr (std::is_base_of_v<Transform, T>) {
        replaceTransform(std::move(component));
    } else {
        attach(std::move(component));
    }
    return ref;
}

template <class T> T* GameObject::getComponent() const {
    if constexpr (std::is_base_of_v<T, Transform> || std::is_base_of_v<Transform, T>) {
        if (auto* t = dynamic_cast<T*>(m_transform.get())) {
            return t;
        }
    }
    for (const auto& c : m_components) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

template <class T> std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    if (auto* t = dynamic_cast<T*>(m_transform.get())) {
        out.push_back(t);
    }
    for (const auto& c : m_components) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
        }
    }
    return out;
}

template <class T> T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) {
        return nullptr;
    }
    if (T* own = getComponent<T>()) {
        return own;
    }
    for (int i = 0; i < m_transform->childCount(); ++i) {
        if (T* found =
                m_transform->getChild(i).gameObject().getComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T> T* GameObject::getComponentInParent() const {
    for (const Transform* t = m_transform.get(); t != nullptr; t = t->parent()) {
        if (T* found = t->gameObject().getComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T> T* Component::getComponent() const {
    return m_gameObject->getComponent<T>();
}
template <class T> T* Component::getComponentInChildren(bool includeInactive) const {
    return m_gameObject->getComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::getComponentInParent() const {
    return m_gameObject->getComponentInParent<T>();
}

} // namespace platform
