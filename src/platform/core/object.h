#pragma once

#include "platform/core/slab_allocator.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

/// Index + generation into the object table; zero is null. A destroyed object's id never
/// resolves again, which is what makes handles and deferred destruction safe.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    [[nodiscard]] bool isNull() const { return index == 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
};

enum class ObjectKind : std::uint8_t { GameObject, Component, Behaviour, Transform };

/// Base of everything the engine can hand out handles to (game objects and components).
class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] ObjectId id() const { return m_id; }
    /// What the object is, without a dynamic_cast (the frame loop asks this a lot).
    [[nodiscard]] ObjectKind kind() const { return m_kind; }
    /// The object's name; a component answers with its game object's name.
    [[nodiscard]] virtual const std::string& name() const = 0;

    /// Resolves an id to a live object, or nullptr once it is gone.
    [[nodiscard]] static Object* find(ObjectId id);
    /// Number of live objects (for leak checks in tests and stats).
    [[nodiscard]] static std::size_t liveCount();

    // Scene objects and components come from size-class slabs (see SlabAllocator).
    static void* operator new(std::size_t size) { return SlabAllocator::allocate(size); }
    static void operator delete(void* pointer, std::size_t size) noexcept {
        SlabAllocator::deallocate(pointer, size);
    }

protected:
    explicit Object(ObjectKind kind);
    /// Makes every handle to this object read null now (used by DestroyImmediate before the
    /// memory itself goes, at the end of the frame).
    void unregister();

private:
    friend class Engine;
    ObjectId m_id;
    ObjectKind m_kind;
};

} // namespace platform
