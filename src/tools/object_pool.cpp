/*
 * Recycles scene objects through a stack of idle handles and two key sets, one for idle objects
 * and one for those handed out. An object moves from idle to taken in take and back in giveBack,
 * and the sets let giveBack recognise foreign or repeated returns. Because objects can be
 * destroyed outside the pool, idle handles are checked before they are reused or counted.
 */
#include "tools/object_pool.h"

#include "platform/core/debug_log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/resources/resources.h"
#include "platform/resources/template.h"

#include <algorithm>

namespace inkpass {

using platform::GameObject;
using platform::Ref;

ObjectPool::ObjectPool(std::string name, Create create, int maxSize)
    : m_name(std::move(name)), m_create(std::move(create)), m_maxSize(std::max(0, maxSize)) {}

std::unique_ptr<ObjectPool> ObjectPool::ofTemplate(std::shared_ptr<platform::Template> source,
                                                   int maxSize) {
    // A null source does not fail here but throws when the pool first has to make an object. The
    // lambda holds its own shared pointer, which keeps the template alive as long as the pool.
    const std::string name = source ? source->path() : std::string("(no template)");
    return std::make_unique<ObjectPool>(
        name,
        [source]() -> GameObject& {
            if (!source) {
                throw std::invalid_argument("ObjectPool: no template to copy");
            }
            return platform::Resources::instantiate(*source);
        },
        maxSize);
}

ObjectPool::~ObjectPool() {
    if (!platform::Engine::exists()) {
        return; // the scene and everything in it went already
    }
    clear();
    if (GameObject* holder = m_holder.get()) {
        platform::destroy(holder);
    }
}

platform::Transform& ObjectPool::holder() {
    // The handle is null before first use and also once the holder was destroyed elsewhere; both
    // cases make a new one.
    GameObject* holder = m_holder.get();
    if (holder == nullptr) {
        holder = &GameObject::create("Pool: " + m_name);
        holder->setActive(false);
        m_holder = holder;
    }
    return holder->transform();
}

std::uint64_t ObjectPool::keyOf(platform::ObjectId id) {
    // Packs both halves of the id without overlap: index 2 and generation 5 give 2 * 2^32 + 5 =
    // 8589934597. countActive splits it again the same way.
    return (static_cast<std::uint64_t>(id.index) << 32U) | id.generation;
}

std::uint64_t ObjectPool::key(const GameObject& object) {
    return keyOf(object.id());
}

void ObjectPool::forgetGoneIdle() {
    std::erase_if(m_idle, [this](const Ref<GameObject>& object) {
        const GameObject* live = object.get();
        if (live != nullptr && !live->destroyPending()) {
            return false;
        }
        // Uses the id stored in the handle, since the object itself may no longer exist to be
        // asked.
        m_idleKeys.erase(keyOf(object.id()));
        return true;
    });
}

GameObject& ObjectPool::make() {
    GameObject& object = m_create();
    object.setActive(false);
    object.transform().setParent(&holder(), false);
    return object;
}

GameObject& ObjectPool::take(platform::Transform* parent, bool worldPositionStays) {
    GameObject* object = nullptr;
    // From the top of the stack; objects destroyed elsewhere are dropped on the way.
    while (object == nullptr && !m_idle.empty()) {
        const Ref<GameObject> top = m_idle.back();
        m_idle.pop_back();
        m_idleKeys.erase(keyOf(top.id()));
        GameObject* live = top.get();
        object = live != nullptr && !live->destroyPending() ? live : nullptr;
    }
    if (object == nullptr) {
        object = &make();
    }
    // Placed while still inactive, so the object is already under its new parent when it becomes
    // active.
    object->transform().setParent(parent, worldPositionStays);
    object->setActive(true);
    // Recorded before the hook runs, so a hook that hands the object straight back finds it known
    // to the pool.
    m_taken.insert(key(*object));
    if (m_onTake) {
        m_onTake(*object);
    }
    return *object;
}

void ObjectPool::giveBack(GameObject& object) {
    const auto taken = m_taken.find(key(object));
    if (taken == m_taken.end()) {
        // The idle set only decides which message is logged; in both cases the object is left
        // unchanged.
        const bool idle = m_idleKeys.contains(key(object));
        platform::Debug::logError("ObjectPool " + m_name + ": " + object.name() +
                                      (idle ? " was given back already" : " is not from this pool"),
                                  &object);
        return;
    }
    m_taken.erase(taken);
    if (m_onGiveBack) {
        m_onGiveBack(object);
    }
    // With maxSize 0 this holds for each return, so nothing is ever kept. The hook has already run
    // by now, also for an object about to be destroyed.
    if (static_cast<int>(m_idle.size()) >= m_maxSize || object.destroyPending()) {
        platform::destroy(object);
        return;
    }
    object.setActive(false);
    object.transform().setParent(&holder(), false);
    m_idle.emplace_back(&object);
    m_idleKeys.insert(key(object));
}

void ObjectPool::prewarm(int count) {
    // Dead handles go first, or they would count towards the target and too few objects would be
    // made.
    forgetGoneIdle();
    // A count of zero or less, or one already reached, makes nothing.
    const int target = std::min(count, m_maxSize);
    while (static_cast<int>(m_idle.size()) < target) {
        GameObject& object = make();
        m_idle.emplace_back(&object);
        m_idleKeys.insert(key(object));
    }
}

void ObjectPool::trim() {
    forgetGoneIdle();
    // Removes from the top of the stack, so the objects returned last go first.
    while (static_cast<int>(m_idle.size()) > m_maxSize) {
        if (GameObject* object = m_idle.back().get()) {
            m_idleKeys.erase(key(*object));
            platform::destroy(object);
        }
        m_idle.pop_back();
    }
}

void ObjectPool::clear() {
    for (const Ref<GameObject>& object : m_idle) {
        if (GameObject* live = object.get()) {
            platform::destroy(live);
        }
    }
    // Only idle records are dropped; objects still taken stay in m_taken and can be given back
    // later.
    m_idle.clear();
    m_idleKeys.clear();
}

void ObjectPool::setMaxSize(int maxSize) {
    m_maxSize = std::max(0, maxSize);
    trim();
}

int ObjectPool::countInactive() {
    forgetGoneIdle();
    return static_cast<int>(m_idle.size());
}

int ObjectPool::countActive() {
    // Taken objects destroyed elsewhere are no longer the pool's.
    std::erase_if(m_taken, [](std::uint64_t k) {
        const platform::ObjectId id{static_cast<std::uint32_t>(k >> 32U),
                                    static_cast<std::uint32_t>(k & 0xFFFFFFFFU)};
        const platform::Object* live = platform::Object::find(id);
        return live == nullptr;
    });
    return static_cast<int>(m_taken.size());
}

} // namespace inkpass
