#pragma once

#include "platform/core/object.h"
#include "platform/core/ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace platform {
class GameObject;
class Template;
class Transform;
} // namespace platform

namespace inkpass {

/// Scene objects of one kind kept for reuse, so a game that makes and drops many of them
/// (stroke segments, hit effects) does not build each one anew. `take` hands out an idle
/// object or makes one; `giveBack` deactivates it and keeps it, up to `maxSize` idle objects
/// (beyond that it is destroyed). The scene owns every object, taken or idle: idle ones wait,
/// inactive, under a holder object the pool makes; the pool only keeps handles, so an object
/// destroyed elsewhere simply drops out. Main thread only.
class ObjectPool {
public:
    /// Makes one new object (a root object; the pool places it).
    using Create = std::function<platform::GameObject&()>;
    /// Runs on an object as it is handed out or given back (reset its state there).
    using Hook = std::function<void(platform::GameObject&)>;

    static constexpr int kDefaultMaxSize = 100;

    /// `name` names the holder object ("Pool: name").
    ObjectPool(std::string name, Create create, int maxSize = kDefaultMaxSize);
    /// A pool of copies of `source`.
    [[nodiscard]] static std::unique_ptr<ObjectPool>
    ofTemplate(std::shared_ptr<platform::Template> source, int maxSize = kDefaultMaxSize);
    /// Destroys the idle objects and the holder; objects still taken stay where they are.
    ~ObjectPool();
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    /// An active object under `parent` (a root object when null), its local placement as it
    /// was made (worldPositionStays false) or its world placement kept.
    platform::GameObject& take(platform::Transform* parent = nullptr,
                               bool worldPositionStays = false);
    /// Deactivates `object` and keeps it for the next take, or destroys it when maxSize idle
    /// objects wait already. One the pool did not hand out, or gave back twice, is logged and
    /// left alone.
    void giveBack(platform::GameObject& object);
    /// Makes idle objects until `count` wait (never more than maxSize).
    void prewarm(int count);
    /// Destroys every idle object.
    void clear();

    [[nodiscard]] int countInactive();
    [[nodiscard]] int countActive();
    [[nodiscard]] int countAll() { return countActive() + countInactive(); }
    [[nodiscard]] int maxSize() const { return m_maxSize; }
    /// Destroys idle objects above the new cap.
    void setMaxSize(int maxSize);

    void onTake(Hook hook) { m_onTake = std::move(hook); }
    void onGiveBack(Hook hook) { m_onGiveBack = std::move(hook); }

private:
    [[nodiscard]] platform::Transform& holder();
    platform::GameObject& make();
    void trim();
    void forgetGoneIdle();
    [[nodiscard]] static std::uint64_t key(const platform::GameObject& object);
    [[nodiscard]] static std::uint64_t keyOf(platform::ObjectId id);

    std::string m_name;
    Create m_create;
    int m_maxSize;
    Hook m_onTake;
    Hook m_onGiveBack;
    platform::Ref<platform::GameObject> m_holder;
    std::vector<platform::Ref<platform::GameObject>> m_idle;
    std::unordered_set<std::uint64_t> m_idleKeys;
    std::unordered_set<std::uint64_t> m_taken; // handed out and not given back
};

} // namespace inkpass
