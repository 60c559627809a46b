#pragma once

#include "framework/i_singleton.h"
#include "framework/singleton_behaviour_path.h"
#include "framework/type_name.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace inkpass {

/// Finds or creates scene-component singletons.
class SingletonCreatorBehaviour {
public:
    SingletonCreatorBehaviour() = delete;

    /// Test mode: created objects are not kept across scene loads and teardown destroys at once.
    [[nodiscard]] static bool IsUnitTestMode() { return mIsUnitTestMode; }
    static void IsUnitTestMode(bool value) { mIsUnitTestMode = value; }

    /// Adopts a live T of the scene or creates one (on the object at T's path, or on a new
    /// object named like T that survives scene loads), then calls OnSingletonInit() on it.
    /// Nothing when no engine runs.
    template <class T> [[nodiscard]] static T* CreateSingletonBehaviour();

private:
    template <class T>
    [[nodiscard]] static T* CreateComponentOnObject(std::string_view path, bool dontDestroy);
    /// Resolves a '/'-separated path from the scene's roots, creating missing segments when
    /// `build` is set. Nothing for an empty path.
    [[nodiscard]] static platform::GameObject* FindSceneObject(std::string_view path, bool build,
                                                               bool dontDestory);
    [[nodiscard]] static platform::GameObject*
    FindSceneObject(platform::GameObject* root, const std::vector<std::string>& subPath, int index,
                    bool build, bool dontDestory);

    static inline bool mIsUnitTestMode = false;
};

template <class T> T* SingletonCreatorBehaviour::CreateSingletonBehaviour() {
    static_assert(std::is_base_of_v<platform::Behaviour, T> && std::is_base_of_v<ISingleton, T>,
                  "a scene-component singleton is a Behaviour that implements ISingleton");
    if (!platform::Engine::exists()) {
        return nullptr;
    }
    T* instance = platform::findObjectOfType<T>();
    if (instance == nullptr) {
        if constexpr (HasSingletonBehaviourPath<T>) {
            instance =
                CreateComponentOnObject<T>(T::kSingletonBehaviourPath.PathInHierarchy(), true);
        }
    }
    if (instance == nullptr) {
        platform::GameObject& object = platform::GameObject::create(SimpleTypeName<T>());
        if (!mIsUnitTestMode) {
            platform::dontDestroyOnLoad(object);
        }
        instance = &object.addComponent<T>();
    }
    static_cast<ISingleton&>(*instance).OnSingletonInit();
    return instance;
}

template <class T>
T* SingletonCreatorBehaviour::CreateComponentOnObject(std::string_view path, bool dontDestroy) {
    platform::GameObject* object = FindSceneObject(path, true, dontDestroy);
    if (object == nullptr) {
        object = &platform::GameObject::create("Singleton of " + SimpleTypeName<T>());
        if (dontDestroy && !mIsUnitTestMode) {
            platform::dontDestroyOnLoad(*object);
        }
    }
    return &object->addComponent<T>();
}

} // namespace inkpass
