#include "platform/core/object.h"

#include "platform/core/slab_allocator.h"

#include <vector>

namespace platform {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots{Slot{}}; // slot 0 is the null id
    std::vector<std::uint32_t> free;
    std::size_t live = 0;
};

Table& table() {
    static Table t;
    return t;
}

} // namespace

Object::Object(ObjectKind kind) : m_kind(kind) {
    auto& t = table();
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[index].object = this;
    m_id = ObjectId{index, t.slots[index].generation};
    ++t.live;
}

Object::~Object() {
    unregister();
}

void Object::unregister() {
    if (m_id.isNull()) {
        return;
    }
    auto& t = table();
    Slot& slot = t.slots[m_id.index];
    slot.object = nullptr;
    ++slot.generation;
    t.free.push_back(m_id.index);
    --t.live;
    m_id = ObjectId{};
}

Object* Object::find(ObjectId id) {
    auto& t = table();
    if (id.isNull() || id.index >= t.slots.size()) {
        return nullptr;
    }
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t Object::liveCount() {
    return table().live;
}

void* Object::operator new(std::size_t size) {
    return SlabAllocator::allocate(size);
}

void Object::operator delete(void* pointer, std::size_t size) noexcept {
    SlabAllocator::deallocate(pointer, size);
}

} // namespace platform
