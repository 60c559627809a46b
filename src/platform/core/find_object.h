/*
 * Walks the scene's roots in order, depth-first under each, skipping inactive subtrees; gives null
 * when no engine runs.
 */
#pragma once

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace platform {

template <class T> T* findObjectOfType() {
    if (!Engine::exists()) {
        return nullptr;
    }
    for (GameObject* root : Engine::current().scene().roots()) {
        if (T* found = root->getComponentInChildren<T>(false)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace platform
