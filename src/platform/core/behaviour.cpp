/*
 * Forwards a behaviour's timers, coroutines and enabled changes to the current engine, which does
 * the bookkeeping. Timers are matched by string keys that the header's templates build from a
 * method pointer. The timer and coroutine calls need an existing engine; setEnabled alone checks
 * for one.
 */
#include "platform/core/behaviour.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace platform {

void Behaviour::setEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    // Stored before the engine is told, so its handler already sees the new value. Repeating the
    // same value never gets this far.
    m_enabled = enabled;
    if (Engine::exists()) {
        Engine::current().behaviourEnabledChanged(*this);
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return m_enabled && gameObject().activeInHierarchy();
}

void Behaviour::scheduleInvoke(std::string key, std::function<void(Behaviour&)> call,
                               float seconds) {
    Engine::current().scheduleInvoke(*this, std::move(key), std::move(call), seconds);
}

void Behaviour::cancelInvoke() {
    // A null key stands for every pending invoke of this component.
    Engine::current().cancelInvokes(*this, nullptr);
}

void Behaviour::cancelInvoke(const std::string& key) {
    Engine::current().cancelInvokes(*this, &key);
}

bool Behaviour::isInvoking() const {
    return Engine::current().hasInvoke(*this, nullptr);
}

bool Behaviour::isInvoking(const std::string& key) const {
    return Engine::current().hasInvoke(*this, &key);
}

RoutineHandle Behaviour::startCoroutine(Routine routine) {
    return Engine::current().startRoutine(*this, std::move(routine));
}

void Behaviour::stopCoroutine(RoutineHandle handle) {
    Engine::current().stopRoutine(handle);
}

void Behaviour::stopAllCoroutines() {
    Engine::current().stopRoutines(*this);
}

} // namespace platform
