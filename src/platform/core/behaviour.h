#pragma once

#include "platform/core/component.h"
#include "platform/core/errors.h"
#include "platform/core/routine.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace platform {

/// The per-frame hooks a behaviour may override; the engine keeps one list of behaviours each.
enum class UpdateHook : std::uint8_t { Update, FixedUpdate, LateUpdate };
inline constexpr std::array<UpdateHook, 3> kUpdateHooks{UpdateHook::Update, UpdateHook::FixedUpdate,
                                                        UpdateHook::LateUpdate};

/// A set of per-frame hooks as bits (1 << hook).
using UpdateHookSet = unsigned;
constexpr UpdateHookSet hookBit(UpdateHook hook) {
    return 1U << static_cast<unsigned>(hook);
}

/// One value for each UpdateHook.
template <class T> class PerUpdateHook {
public:
    [[nodiscard]] T& operator[](UpdateHook hook) {
        return m_values[static_cast<std::size_t>(hook)];
    }
    [[nodiscard]] const T& operator[](UpdateHook hook) const {
        return m_values[static_cast<std::size_t>(hook)];
    }

private:
    std::array<T, kUpdateHooks.size()> m_values{};
};

/// A component with an enabled switch and the lifecycle hooks, called by the engine in this
/// order: awake (once), onEnable, start (once, before the first update), update / fixedUpdate /
/// lateUpdate every frame while active and enabled, onDisable, onDestroy (once, if it woke).
/// An exception escaping a hook ends that hook only: the engine logs it and goes on.
class Behaviour : public Component {
public:
    [[nodiscard]] bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    /// Enabled, on an object that is active in the hierarchy.
    [[nodiscard]] bool isActiveAndEnabled() const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationQuit() {}

    /// Runs `method` after `seconds` of game time, even while the object is inactive; dropped
    /// when this component is destroyed.
    template <class T> void invoke(void (T::*method)(), float seconds);
    /// Cancels every pending `invoke` of this component, or those of one method.
    void cancelInvoke();
    template <class T> void cancelInvoke(void (T::*method)());
    [[nodiscard]] bool isInvoking() const;
    template <class T> [[nodiscard]] bool isInvoking(void (T::*method)()) const;

    /// Starts a routine at once (it runs to its first wait). It stops when this object becomes
    /// inactive or is destroyed.
    RoutineHandle startCoroutine(Routine routine);
    void stopCoroutine(RoutineHandle handle);
    void stopAllCoroutines();

    [[nodiscard]] bool hasAwoken() const { return m_awoken; }

    using HookSet = UpdateHookSet;
    static constexpr HookSet kAllHooks = hookBit(UpdateHook::Update) |
                                         hookBit(UpdateHook::FixedUpdate) |
                                         hookBit(UpdateHook::LateUpdate);
    /// Which per-frame hooks T overrides, so the frame loop skips the empty ones. Known at
    /// compile time: `&T::update` names Behaviour's own function only when T leaves it alone.
    template <class T> static constexpr HookSet hooksOf() {
        HookSet hooks = 0;
        if constexpr (!std::is_same_v<decltype(&T::update), void (Behaviour::*)()>) {
            hooks |= hookBit(UpdateHook::Update);
        }
        if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Behaviour::*)()>) {
            hooks |= hookBit(UpdateHook::FixedUpdate);
        }
        if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Behaviour::*)()>) {
            hooks |= hookBit(UpdateHook::LateUpdate);
        }
        return hooks;
    }
    [[nodiscard]] bool overrides(UpdateHook hook) const { return (m_hooks & hookBit(hook)) != 0; }
    [[nodiscard]] bool hasStarted() const { return m_started; }

protected:
    Behaviour() : Component(ObjectKind::Behaviour) {}

private:
    friend class Engine;
    friend class GameObject;
    void scheduleInvoke(std::string key, std::function<void(Behaviour&)> call, float seconds);
    void cancelInvoke(const std::string& key);
    [[nodiscard]] bool isInvoking(const std::string& key) const;
    template <class T> static std::string invokeKey(void (T::*method)());

    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_enabledState = false;     // onEnable delivered and onDisable not yet
    bool m_destroyed = false;        // onDestroy delivered
    std::uint32_t m_engineIndex = 0; // slot in the engine's behaviour list
    HookSet m_hooks = kAllHooks;
    PerUpdateHook<std::uint32_t> m_hookIndex; // slots in the engine's per-hook lists
};

template <class T> std::string Behaviour::invokeKey(void (T::*method)()) {
    std::string key(typeid(T).name());
    key.push_back(':');
    char bytes[sizeof(method)];
    std::memcpy(bytes, &method, sizeof(method));
    key.append(bytes, sizeof(method));
    return key;
}

template <class T> void Behaviour::invoke(void (T::*method)(), float seconds) {
    if (dynamic_cast<T*>(this) == nullptr) {
        throw std::logic_error("invoke: the method does not belong to this component's type");
    }
    scheduleInvoke(
        invokeKey(method), [method](Behaviour& self) { (static_cast<T&>(self).*method)(); },
        seconds);
}

template <class T> void Behaviour::cancelInvoke(void (T::*method)()) {
    cancelInvoke(invokeKey(method));
}

template <class T> bool Behaviour::isInvoking(void (T::*method)()) const {
    return isInvoking(invokeKey(method));
}

} // namespace platform
