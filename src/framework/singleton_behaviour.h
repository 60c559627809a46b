#pragma once

#include "framework/i_singleton.h"
#include "framework/singleton_creator_behaviour.h"
#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

#include <vector>

namespace inkpass {

/// Base of a scene component with one shared instance: `class SoundManager : public
/// SingletonBehaviour<SoundManager>`. `Instance()` adopts a live T of the scene or creates one
/// (see SingletonCreatorBehaviour) whenever it has none or the one it had was destroyed.
/// Overrides of onDestroy and onApplicationQuit call the base.
template <class T> class SingletonBehaviour : public platform::Behaviour, public ISingleton {
public:
    /// The live instance, found or created on demand; nullptr when no engine runs.
    [[nodiscard]] static T* Instance() {
        if (!mInstance) {
            mInstance = platform::Ref<T>(SingletonCreatorBehaviour::CreateSingletonBehaviour<T>());
        }
        return mInstance.get();
    }
    [[nodiscard]] static bool IsApplicationQuit() { return mOnApplicationQuit; }
    /// The live instance if there is one; never finds or creates one.
    [[nodiscard]] static T* Existing() { return mInstance.get(); }

    void OnSingletonInit() override {}

    /// Destroys this component's object (in test mode at once, together with every ancestor up
    /// to the root) and forgets the instance.
    virtual void DisPose() {
        if (SingletonCreatorBehaviour::IsUnitTestMode()) {
            std::vector<platform::Ref<platform::GameObject>> chain;
            for (platform::Transform* t = &transform(); t != nullptr; t = t->parent()) {
                chain.emplace_back(&t->gameObject());
            }
            for (const auto& object : chain) {
                if (object) {
                    platform::destroyImmediate(object.get());
                }
            }
        } else {
            platform::destroy(&gameObject());
        }
        mInstance.reset();
    }

    void onApplicationQuit() override {
        mOnApplicationQuit = true;
        if (T* instance = mInstance.get()) {
            platform::destroy(&instance->gameObject());
            mInstance.reset();
        }
    }

    /// Any component of the class clears the instance when it goes, the instance or not.
    void onDestroy() override { mInstance.reset(); }

protected:
    SingletonBehaviour() = default;

private:
    static inline platform::Ref<T> mInstance;
    static inline bool mOnApplicationQuit = false;
};

} // namespace inkpass
