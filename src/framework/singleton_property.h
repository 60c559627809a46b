#pragma once

#include "framework/immortal.h"
#include "framework/singleton_creator.h"

#include <memory>
#include <mutex>

namespace inkpass {

/// Singleton access for a plain class that does not derive from Singleton<T> (T implements
/// ISingleton and has a non-public parameterless constructor befriending SingletonCreator).
template <class T> class SingletonProperty {
public:
    SingletonProperty() = delete;

    [[nodiscard]] static std::shared_ptr<T> Instance() {
        return SingletonCreator::InstanceIn<T>(mLock(), mInstance.get());
    }

    /// Forgets the instance; holders keep theirs, the next read creates a new one.
    static void Dispose() { mInstance.get().reset(); }

private:
    static std::recursive_mutex& mLock() {
        static Immortal<std::recursive_mutex> lock;
        return lock.get();
    }

    static inline Immortal<std::shared_ptr<T>> mInstance;
};

} // namespace inkpass
