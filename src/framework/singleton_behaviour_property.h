#pragma once

#include "framework/immortal.h"
#include "framework/singleton_creator_behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/ref.h"

#include <mutex>

namespace inkpass {

/// Singleton access for a scene-component class that does not derive from
/// SingletonBehaviour<T> (T is a Behaviour implementing ISingleton).
template <class T> class SingletonBehaviourProperty {
public:
    SingletonBehaviourProperty() = delete;

    [[nodiscard]] static T* Instance() {
        const std::lock_guard<std::recursive_mutex> guard(mLock());
        if (!mInstance) {
            mInstance = platform::Ref<T>(SingletonCreatorBehaviour::CreateSingletonBehaviour<T>());
        }
        return mInstance.get();
    }

    /// Destroys the instance's object (at once in test mode, else at the end of the frame) and
    /// forgets it.
    static void Dispose() {
        if (T* instance = mInstance.get()) {
            if (SingletonCreatorBehaviour::IsUnitTestMode()) {
                platform::destroyImmediate(&instance->gameObject());
            } else {
                platform::destroy(&instance->gameObject());
            }
        }
        mInstance.reset();
    }

private:
    static std::recursive_mutex& mLock() {
        static Immortal<std::recursive_mutex> lock;
        return lock.get();
    }

    static inline platform::Ref<T> mInstance;
};

} // namespace inkpass
