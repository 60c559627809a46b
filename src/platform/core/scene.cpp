/*
 * Keeps the root objects in an owning, ordered list and looks up active objects by name or path.
 * Roots join at the end through addRoot and leave through detachRoot, which hands ownership to the
 * caller. Transform::setParent calls them when an object enters or leaves the root level.
 */
#include "platform/core/scene.h"

#include "platform/core/errors.h"
#include "platform/core/game_object.h"

#include <algorithm>

namespace platform {
namespace {

// An inactive object cuts off its whole subtree unvisited. The object is tested before its
// children, so a parent wins over a descendant of the same name.
GameObject* findActive(GameObject& object, std::string_view name) {
    if (!object.activeInHierarchy()) {
        return nullptr;
    }
    if (object.name() == name) {
        return &object;
    }
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (GameObject* found = findActive(t.getChild(i).gameObject(), name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

// Defined here, where GameObject is complete, because destroying the list deletes the roots.
Scene::~Scene() = default;

GameObject& Scene::root(int index) const {
    if (index < 0 || index >= rootCount()) {
        throw IndexOutOfRangeError("scene root index out of range");
    }
    return *m_roots[static_cast<std::size_t>(index)];
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    out.reserve(m_roots.size());
    for (const auto& r : m_roots) {
        out.push_back(r.get());
    }
    return out;
}

GameObject* Scene::find(std::string_view name) const {
    if (name.empty()) {
        return nullptr;
    }
    if (const auto slash = name.find('/'); slash != std::string_view::npos) {
        const std::string_view first = name.substr(0, slash);
        for (const auto& r : m_roots) {
            if (r->name() == first && r->activeInHierarchy()) {
                Transform* t = &r->transform();
                std::string_view rest = name.substr(slash + 1);
                // For "A/B/C", rest goes from "B/C" to "C" to empty while t steps down one child
                // each time. "A/" leaves rest empty at once and yields the root itself.
                while (t != nullptr && !rest.empty()) {
                    const auto next = rest.find('/');
                    t = t->find(rest.substr(0, next));
                    rest =
                        next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
                }
                // A failed path moves on to the next root with the same first name.
                if (t != nullptr && t->gameObject().activeInHierarchy()) {
                    return &t->gameObject();
                }
            }
        }
        return nullptr;
    }
    for (const auto& r : m_roots) {
        if (GameObject* found = findActive(*r, name)) {
            return found;
        }
    }
    return nullptr;
}

std::unique_ptr<GameObject> Scene::detachRoot(GameObject& object) {
    // From the back: a root that leaves is most often one just made, on its way under a parent.
    if (!m_roots.empty() && m_roots.back().get() == &object) {
        std::unique_ptr<GameObject> out = std::move(m_roots.back());
        m_roots.pop_back();
        return out;
    }
    const auto found = std::find_if(m_roots.rbegin(), m_roots.rend(),
                                    [&](const auto& r) { return r.get() == &object; });
    if (found == m_roots.rend()) {
        return nullptr;
    }
    // A reverse iterator's base() lies one past its element, so stepping on first makes base()
    // land on the found root.
    const auto it = std::next(found).base();
    std::unique_ptr<GameObject> out = std::move(*it);
    m_roots.erase(it);
    return out;
}

void Scene::addRoot(std::unique_ptr<GameObject>&& object) {
    m_roots.push_back(std::move(object));
}

} // namespace platform
