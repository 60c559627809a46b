#pragma once

#include "framework/i_singleton.h"
#include "framework/immortal.h"
#include "framework/singleton_creator.h"

#include <memory>
#include <mutex>

namespace inkpass {

/// Base of a plain object with one shared instance: `class DataManager : public
/// Singleton<DataManager>`, with a private parameterless constructor and `friend class
/// SingletonCreator;`. `Instance()` creates it on first use; holders keep it alive, so after
/// `Close()` old holders still have a (closed) object while the next `Instance()` makes a new
/// one.
template <class T> class Singleton : public ISingleton {
public:
    ~Singleton() override = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    /// The instance, created (constructor, then OnSingletonInit) on the first read. A read from
    /// inside the constructor or OnSingletonInit starts a second creation; the outer one
    /// stores last.
    [[nodiscard]] static std::shared_ptr<T> Instance() {
        return SingletonCreator::InstanceIn<T>(mLock(), mInstance.get());
    }

    /// Tears the instance down: release(), clear the class instance, RemoveAllLisnter(). Once.
    virtual void Dispose() {
        Dispose(true);
        mFinalizerCancelled = true;
    }
    virtual void DisposeInstance() { Close(); }
    /// Registers the class's message listeners (from OnSingletonInit).
    virtual void InitAddLisnter() = 0;
    virtual void RemoveAllLisnter() = 0;
    /// Releases the class's resources (first step of the teardown).
    virtual void release() = 0;
    /// An override calls the base first.
    virtual void Close() { Dispose(); }
    void OnSingletonInit() override { InitAddLisnter(); }

    [[nodiscard]] bool IsDisposed() const { return isDisposed; }

protected:
    Singleton() = default;

private:
    friend class SingletonCreator;

    void Dispose(bool disposing) {
        if (isDisposed) {
            return;
        }
        if (disposing) {
            release();
            ClearInstance();
        }
        RemoveAllLisnter();
        isDisposed = true;
    }

    // Run by the creator's deleter, where the object is still whole. The class instance cannot
    // refer to an object that is being reclaimed, so only the hooks remain to be run.
    void SingletonFinalizerStep() {
        if (!mFinalizerCancelled) {
            Dispose(false);
        }
    }

    static void ClearInstance() {
        // The cleared instance is parked until the next teardown, so a teardown that runs on an
        // object nobody else holds cannot free it under its own feet.
        mClosing.get() = std::move(mInstance.get());
        mInstance.get().reset();
    }

    static std::recursive_mutex& mLock() {
        static Immortal<std::recursive_mutex> lock;
        return lock.get();
    }

    static inline Immortal<std::shared_ptr<T>> mInstance;
    static inline Immortal<std::shared_ptr<T>> mClosing;
    bool isDisposed = false;
    bool mFinalizerCancelled = false;
};

} // namespace inkpass
