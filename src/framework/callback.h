#pragma once

#include "platform/core/errors.h"
#include "platform/core/object.h"

#include <array>
#include <cstring>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace inkpass {
namespace detail {

/// A function bound to a target object, compared by (target, function). When the target is an
/// engine object the binding remembers its id, so a destroyed target is recognised instead of
/// being called through a dangling pointer.
template <class R, class... Args> class BoundFunction {
public:
    BoundFunction(R (*function)(Args...)) // NOLINT(google-explicit-constructor): method groups
        : m_functionType(typeid(function)), m_thunk(&callFree) {
        if (function == nullptr) {
            throw platform::NullReferenceError("callback: the function is not set");
        }
        store(function);
    }

    /// `method` may belong to a base of the target's class.
    template <class C, class B>
    requires std::is_base_of_v<B, C> // NOLINT(google-explicit-constructor)
    BoundFunction(C* target, R (B::*method)(Args...))
        : m_functionType(typeid(method)), m_thunk(&callMember<B, R (B::*)(Args...)>) {
        bind<B>(target);
        store(method);
    }

    template <class C, class B>
    requires std::is_base_of_v<B, C> // NOLINT(google-explicit-constructor)
    BoundFunction(const C* target, R (B::*method)(Args...) const)
        : m_functionType(typeid(method)), m_thunk(&callMember<const B, R (B::*)(Args...) const>) {
        bind<const B>(target);
        store(method);
    }

    /// Calls the function; throws NullReferenceError when the target was destroyed.
    R invoke(Args... args) const {
        if (targetDestroyed()) {
            throw platform::NullReferenceError("callback: the target object has been destroyed");
        }
        return m_thunk(*this, static_cast<Args&&>(args)...);
    }

    /// Bound to an engine object that no longer exists.
    [[nodiscard]] bool targetDestroyed() const {
        return !m_targetId.isNull() && platform::Object::find(m_targetId) == nullptr;
    }

    /// Same target object and same function.
    [[nodiscard]] bool sameAs(const BoundFunction& other) const {
        const bool sameTarget = !m_targetId.isNull() || !other.m_targetId.isNull()
                                    ? m_targetId == other.m_targetId
                                    : m_identity == other.m_identity;
        return sameTarget && m_functionType == other.m_functionType &&
               m_function == other.m_function;
    }

private:
    // Member function pointers are two words with the Itanium ABI; room for any layout we meet.
    static constexpr std::size_t kFunctionBytes = 2 * sizeof(void*) + sizeof(void*);
    using Thunk = R (*)(const BoundFunction&, Args&&...);

    template <class B, class C> void bind(C* target) {
        if (target == nullptr) {
            throw platform::NullReferenceError("callback: the target object is not set");
        }
        B* base = target;
        m_target = const_cast<std::remove_const_t<B>*>(base);
        // Identity is the whole object, whichever base the function was taken from.
        if constexpr (std::is_polymorphic_v<C>) {
            m_identity = dynamic_cast<const void*>(target);
        } else {
            m_identity = target;
        }
        if constexpr (std::is_base_of_v<platform::Object, std::remove_const_t<C>>) {
            m_targetId = target->id();
        }
    }

    template <class F> void store(F function) {
        static_assert(sizeof(F) <= kFunctionBytes, "function pointer larger than expected");
        std::memcpy(m_function.data(), &function, sizeof(F));
    }

    template <class F> [[nodiscard]] F load() const {
        F function;
        std::memcpy(&function, m_function.data(), sizeof(F));
        return function;
    }

    static R callFree(const BoundFunction& self, Args&&... args) {
        return self.load<R (*)(Args...)>()(static_cast<Args&&>(args)...);
    }

    template <class C, class M> static R callMember(const BoundFunction& self, Args&&... args) {
        C* target = static_cast<C*>(self.m_target);
        return (target->*self.load<M>())(static_cast<Args&&>(args)...);
    }

    void* m_target = nullptr; // what the function runs on, as its class (null: free function)
    const void* m_identity = nullptr; // the whole target object, for equality
    platform::ObjectId m_targetId;    // set when the target is an engine object
    std::type_index m_functionType;
    std::array<unsigned char, kFunctionBytes> m_function{};
    Thunk m_thunk;
};

} // namespace detail

/// A listener with no result and zero to six arguments: a free function, or a member function
/// bound to its target object. Two callbacks are equal when they have the same target object
/// and the same function.
template <class... Args> class Callback : public detail::BoundFunction<void, Args...> {
    static_assert(sizeof...(Args) <= 6, "a callback takes at most six arguments");

public:
    using detail::BoundFunction<void, Args...>::BoundFunction;

    void operator()(Args... args) const { this->invoke(static_cast<Args&&>(args)...); }

    friend bool operator==(const Callback& a, const Callback& b) { return a.sameAs(b); }
};

/// A bound function with a result R and no or one argument (not used by the message center).
template <class R, class... Args> class CallbackReturn : public detail::BoundFunction<R, Args...> {
    static_assert(sizeof...(Args) <= 1, "a returning callback takes at most one argument");

public:
    using detail::BoundFunction<R, Args...>::BoundFunction;

    R operator()(Args... args) const { return this->invoke(static_cast<Args&&>(args)...); }

    friend bool operator==(const CallbackReturn& a, const CallbackReturn& b) { return a.sameAs(b); }
};

} // namespace inkpass
