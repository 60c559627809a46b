#pragma once

#include "platform/core/errors.h"
#include "platform/core/object.h"

#include <cstddef>
#include <type_traits>

namespace platform {

/// A non-owning handle to a game object or component. It tests false once the target has been
/// destroyed, and `->` on it throws NullReferenceError rather than touching freed memory.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {} // NOLINT(google-explicit-constructor): reads like a pointer
    Ref(T* target) : m_id(target != nullptr ? target->id() : ObjectId{}) {} // NOLINT
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : m_id(other.id()) {} // NOLINT

    [[nodiscard]] T* get() const {
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs T derived from platform::Object");
        return static_cast<T*>(Object::find(m_id));
    }
    [[nodiscard]] explicit operator bool() const { return get() != nullptr; }
    [[nodiscard]] ObjectId id() const { return m_id; }

    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }

    void reset() { m_id = ObjectId{}; }

    /// The same target seen as a derived type, or a null handle if it is not one.
    template <class U> [[nodiscard]] Ref<U> as() const { return Ref<U>(dynamic_cast<U*>(get())); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    T& deref() const {
        T* target = get();
        if (target == nullptr) {
            throw NullReferenceError(m_id.isNull() ? "reference is not set"
                                                   : "the referenced object has been destroyed");
        }
        return *target;
    }

    ObjectId m_id;
};

} // namespace platform
