#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"

#include <typeinfo>
#include <vector>

namespace platform {

/// Whether a component's concrete type is (or derives from) T, remembered per concrete type:
/// walks that ask this of every component every frame would otherwise spend their time in
/// dynamic_cast. Main thread only.
template <class T> T* componentAs(Component& component) {
    struct Known {
        const std::type_info* type;
        bool matches;
    };
    static std::vector<Known> known;
    const std::type_info& type = typeid(component);
    for (const Known& k : known) {
        if (*k.type == type) {
            return k.matches ? dynamic_cast<T*>(&component) : nullptr;
        }
    }
    T* match = dynamic_cast<T*>(&component);
    known.push_back({&type, match != nullptr});
    return match;
}

/// Calls `visit(T&)` for every enabled behaviour that is a T on an object active in the
/// hierarchy, depth-first over the scene's roots in order (an object's components before its
/// children). The hierarchy must not change during the walk; collect first when a visit may
/// change it.
template <class T, class F> void forEachActiveBehaviour(const Scene& scene, F&& visit) {
    struct Walk {
        static void object(GameObject& go, F& f) {
            if (!go.activeInHierarchy()) {
                return;
            }
            for (const auto& component : go.components()) {
                if (component->kind() != ObjectKind::Behaviour) {
                    continue;
                }
                auto& behaviour = static_cast<Behaviour&>(*component);
                if (!behaviour.enabled()) {
                    continue;
                }
                if (T* match = componentAs<T>(*component)) {
                    f(*match);
                }
            }
            const Transform& t = go.transform();
            for (int i = 0; i < t.childCount(); ++i) {
                object(t.getChild(i).gameObject(), f);
            }
        }
    };
    for (GameObject* root : scene.roots()) {
        Walk::object(*root, visit);
    }
}

/// The matches of forEachActiveBehaviour, collected (safe to act on after the walk).
template <class T> std::vector<T*> activeBehaviours(const Scene& scene) {
    std::vector<T*> out;
    forEachActiveBehaviour<T>(scene, [&out](T& match) { out.push_back(&match); });
    return out;
}

} // namespace platform
