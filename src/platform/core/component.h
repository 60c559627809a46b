#pragma once

#include "platform/core/object.h"

#include <string>
#include <vector>

namespace platform {

class GameObject;
class Transform;

/// Something attached to a game object. The object owns it; it lives until it or its object is
/// destroyed. Plain components (Transform) get no lifecycle calls; behaviours do.
class Component : public Object {
public:
    ~Component() override;

    [[nodiscard]] GameObject& gameObject() const { return *m_gameObject; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] const std::string& name() const override;

    template <class T> [[nodiscard]] T* getComponent() const;
    template <class T> [[nodiscard]] T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> [[nodiscard]] T* getComponentInParent() const;

    [[nodiscard]] bool destroyPending() const { return m_destroyPending; }

protected:
    explicit Component(ObjectKind kind = ObjectKind::Component) : Object(kind) {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* m_gameObject = nullptr; // the owner; outlives the component
    bool m_destroyPending = false;
};

} // namespace platform
