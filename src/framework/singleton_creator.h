#pragma once

#include "framework/i_singleton.h"

#include <memory>
#include <mutex>
#include <type_traits>

namespace inkpass {

/// Makes plain singletons. A class is made only through a parameterless constructor that is
/// not public: it declares that constructor private (or protected) and befriends this class.
class SingletonCreator {
public:
    /// True when T has a parameterless constructor that the creator may call and nobody else.
    template <class T> [[nodiscard]] static constexpr bool HasNonPublicConstructor() {
        // Evaluated here, inside the creator, so that a friend declaration in T counts.
        return !std::is_default_constructible_v<T> && requires {
            new T();
        };
    }

    /// Constructs T, calls OnSingletonInit() on it and returns it. If T derives from
    /// Singleton<T>, its finalizer step runs when the last holder lets go of an object that
    /// was never disposed.
    /// The class-level read of a plain singleton: under `lock` (re-entrant), create into `slot`
    /// when it is empty; the result is stored only after OnSingletonInit has returned.
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> InstanceIn(std::recursive_mutex& lock,
                                                       std::shared_ptr<T>& slot) {
        const std::lock_guard<std::recursive_mutex> guard(lock);
        if (!slot) {
            std::shared_ptr<T> created = CreateSingleton<T>();
            slot = std::move(created);
        }
        return slot;
    }

    template <class T> [[nodiscard]] static std::shared_ptr<T> CreateSingleton() {
        static_assert(std::is_base_of_v<ISingleton, T>, "a singleton implements ISingleton");
        static_assert(HasNonPublicConstructor<T>(),
                      "Non-Public Constructor() not found! in T: make the parameterless "
                      "constructor private and declare `friend class inkpass::SingletonCreator;`");
        std::shared_ptr<T> instance(new T(), [](T* object) {
            if constexpr (requires { object->SingletonFinalizerStep(); }) {
                object->SingletonFinalizerStep();
            }
            delete object;
        });
        static_cast<ISingleton&>(*instance).OnSingletonInit();
        return instance;
    }
};

/// The creator's rule as a trait, for checks at compile time.
template <class T>
inline constexpr bool kHasNonPublicConstructor = SingletonCreator::HasNonPublicConstructor<T>();

} // namespace inkpass
