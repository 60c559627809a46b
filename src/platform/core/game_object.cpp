/*
 * Builds objects, attaches their components and keeps the cached activity flags of a subtree in
 * step with the ancestors. A new object is handed to the scene, its owner, before the engine
 * registers it. A change of activity takes two passes: collectFlips rewrites flags and lists the
 * ids that changed, then refreshActivity reports them to the engine.
 */
#include "platform/core/game_object.h"

#include "platform/core/engine.h"

#include <stdexcept>

namespace platform {
GameObject::GameObject(std::string&& name, std::unique_ptr<Transform> transform)
    : Object(ObjectKind::GameObject), m_name(std::move(name)), m_transform(std::move(transform)) {
    m_transform->m_gameObject = this;
}

GameObject::~GameObject() {
    // Children (owned by the transform) go first, then components, then the transform.
    m_transform->m_children.clear();
    m_components.clear();
}

GameObject& GameObject::create(std::string name) {
    return adopt(std::unique_ptr<GameObject>(
        new GameObject(std::move(name), std::make_unique<Transform>())));
}

GameObject& GameObject::adopt(std::unique_ptr<GameObject> object) {
    Engine& engine = Engine::current();
    GameObject& ref = *object;
    // A new root has no parent, so its own flag alone decides its activity.
    ref.m_activeInHierarchy = ref.m_activeSelf;
    engine.scene().addRoot(std::move(object));
    engine.registerCreated(ref);
    return ref;
}

// addComponent calls this before it constructs the component, so a refusal leaves nothing half
// attached.
void GameObject::refuseIfDoomed() const {
    if (m_destroying) {
        throw std::logic_error("addComponent: " + m_name +
                               " is being destroyed, so it takes no new components; add them "
                               "to a live object");
    }
}

void GameObject::attach(std::unique_ptr<Component> component) {
    component->m_gameObject = this;
    Component& ref = *component;
    m_components.push_back(std::move(component));
    // Told last, once the component knows its object and sits in the list, so engine code can
    // reach both.
    Engine::current().componentAdded(ref);
}

void GameObject::replaceTransform(std::unique_ptr<Transform> transform) {
    transform->m_gameObject = this;
    // Must come before the assignment below, which frees the old transform that takeOver reads
    // from.
    transform->takeOver(*m_transform);
    m_transform = std::move(transform);
}

void GameObject::setActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    m_activeSelf = active;
    refreshActivity();
}

void GameObject::refreshActivity() {
    if (id().isNull()) {
        return; // destroyed: no more callbacks
    }
    const Transform* parent = m_transform->parent();
    const bool parentActive = parent == nullptr || parent->gameObject().activeInHierarchy();
    // Example: under an inactive parent, setActive(false) on an object gives false here, equal to
    // the cached false, so no callback goes out although m_activeSelf changed.
    if ((parentActive && m_activeSelf && !m_destroying) == m_activeInHierarchy) {
        return; // unchanged here means unchanged below (the usual case of a move)
    }
    // Flags first, callbacks after: a callback may change the hierarchy we are walking.
    std::vector<ObjectId> flipped;
    collectFlips(*this, parentActive, flipped);
    if (!Engine::exists()) {
        return;
    }
    for (ObjectId id : flipped) {
        // Looked up again by id because an earlier callback may have destroyed a listed object.
        // The flag is read at this moment, so a nested setActive is reported with its latest
        // value.
        if (Object* found = Object::find(id);
            found != nullptr && found->kind() == ObjectKind::GameObject) {
            auto* object = static_cast<GameObject*>(found);
            Engine::current().activityChanged(*object, object->m_activeInHierarchy);
        }
    }
}

GameObject* GameObject::find(std::string_view name) {
    return Engine::exists() ? Engine::current().scene().find(name) : nullptr;
}

void GameObject::collectFlips(GameObject& object, bool parentActive,
                              std::vector<ObjectId>& flipped) {
    const bool now = parentActive && object.m_activeSelf && !object.m_destroying;
    if (now == object.m_activeInHierarchy) {
        return; // unchanged here means unchanged below
    }
    object.m_activeInHierarchy = now;
    flipped.push_back(object.id());
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        collectFlips(t.getChild(i).gameObject(), now, flipped);
    }
}

} // namespace platform
