/*
 * Both tag lookups share one depth-first walk over the scene's roots and differ only in whether it
 * ends at the first match. An inactive object hides its whole subtree, and with no engine or an
 * empty tag the walk never starts.
 */
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace platform {

namespace {

/// Active objects with `tag` below (and including) `object`, depth-first; stops after the first
/// when `first` is set.
bool collectTagged(GameObject& object, std::string_view tag, bool first,
                   std::vector<GameObject*>& out) {
    if (!object.activeInHierarchy()) {
        return false;
    }
    if (object.compareTag(tag)) {
        out.push_back(&object);
        if (first) {
            return true;
        }
    }
    const Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        // True travels up through each level of the recursion and ends the loop over roots too, so
        // a single-object lookup visits nothing after its match.
        if (collectTagged(t.getChild(i).gameObject(), tag, first, out)) {
            return true;
        }
    }
    return false;
}

std::vector<GameObject*> tagged(std::string_view tag, bool first) {
    std::vector<GameObject*> out;
    if (!Engine::exists() || tag.empty()) {
        return out;
    }
    for (GameObject* root : Engine::current().scene().roots()) {
        if (collectTagged(*root, tag, first, out)) {
            break;
        }
    }
    return out;
}

} // namespace

GameObject* GameObject::findWithTag(std::string_view tag) {
    const std::vector<GameObject*> found = tagged(tag, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
    return tagged(tag, false);
}

} // namespace platform
