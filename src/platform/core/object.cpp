#include "platform/core/object.h"

#include "platform/core/grow_array.h"

#include <new>

namespace platform {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
    std::uint32_t nextFree = 0; // while free: the slot freed after it (0: none)
};

// Free slots queue up first in, first out: a batch freed in creation order is handed out again
// in that order, so the objects made next touch the table front to back, as the ones before.
// Plain memory with constant initialisation: no guard on the hot path, and nothing to tear down
// at exit while some static's objects may still unregister (the OS takes the memory back).
struct Table {
    Slot* slots = nullptr; // slots[0] is the null id
    std::uint32_t size = 0;
    std::uint32_t capacity = 0;
    std::uint32_t freeHead = 0;
    std::uint32_t freeTail = 0;
    std::size_t live = 0;
};

constinit Table g_table;

[[gnu::noinline]] std::uint32_t appendSlot() {
    Table& t = g_table;
    // +1: the first growth also makes the null slot.
    if (t.size + 1 >= t.capacity) {
        const std::uint32_t capacity = t.capacity == 0 ? 1024 : t.capacity * 2;
        if (capacity <= t.capacity) {
            throw std::bad_alloc();
        }
        t.slots = growArray(t.slots, capacity);
        t.capacity = capacity;
    }
    if (t.size == 0) {
        t.slots[t.size++] = Slot{};
    }
    t.slots[t.size] = Slot{};
    return t.size++;
}

} // namespace

Object::Object(ObjectKind kind) : m_kind(kind) {
    Table& t = g_table;
    std::uint32_t index = t.freeHead;
    if (index != 0) {
        t.freeHead = t.slots[index].nextFree;
        if (t.freeHead == 0) {
            t.freeTail = 0;
        }
    } else {
        index = appendSlot();
    }
    Slot& slot = t.slots[index];
    slot.object = this;
    m_id = ObjectId{index, slot.generation};
    ++t.live;
}

Object::~Object() {
    unregister();
}

void Object::unregister() {
    if (m_id.isNull()) {
        return;
    }
    Table& t = g_table;
    Slot& slot = t.slots[m_id.index];
    slot.object = nullptr;
    ++slot.generation;
    slot.nextFree = 0;
    if (t.freeTail != 0) {
        t.slots[t.freeTail].nextFree = m_id.index;
    } else {
        t.freeHead = m_id.index;
    }
    t.freeTail = m_id.index;
    --t.live;
    m_id = ObjectId{};
}

Object* Object::find(ObjectId id) {
    const Table& t = g_table;
    if (id.index >= t.size) {
        return nullptr;
    }
    // The null slot never holds an object, so index 0 needs no test of its own.
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t Object::liveCount() {
    return g_table.live;
}

} // namespace platform
