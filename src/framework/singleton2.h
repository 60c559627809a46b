#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace inkpass {

/// The older scene-component singleton: adopts a T of the scene or puts one on a new object
/// named "Controller" (not kept across scene loads, no OnSingletonInit). Overrides of awake
/// call the base.
template <class T> class Singleton2 : public platform::Behaviour {
public:
    /// nullptr when no engine runs.
    [[nodiscard]] static T* Instance() {
        if (!instance) {
            T* found = platform::findObjectOfType<T>();
            if (found == nullptr) {
                if (!platform::Engine::exists()) {
                    return nullptr;
                }
                found = &platform::GameObject::create("Controller").addComponent<T>();
            }
            instance = platform::Ref<T>(found);
        }
        return instance.get();
    }

    /// A second component of the class removes its own object and leaves no instance behind.
    void awake() override {
        T* self = static_cast<T*>(this);
        if (!instance) {
            instance = platform::Ref<T>(self);
        } else if (instance.get() != self) {
            platform::destroy(&gameObject());
            instance.reset();
        }
    }

    virtual void initDatas() {}
    virtual void Close() { DeleteSelf(); }

    void DeleteSelf() {
        Dispose(true);
        DestroyInstance();
    }

    /// With disposing false, destroys the instance component.
    virtual void Dispose(bool disposing) {
        if (!disposing) {
            DestroyInstance();
        }
    }

protected:
    Singleton2() = default;

private:
    static void DestroyInstance() {
        if (T* current = instance.get()) {
            platform::destroy(current);
        }
        instance.reset();
    }

    static inline platform::Ref<T> instance;
};

} // namespace inkpass
