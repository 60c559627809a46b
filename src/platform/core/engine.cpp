#include "platform/core/engine.h"

#include "platform/core/behaviour.h"
#include "platform/core/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/trace.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace platform {
namespace {

constexpr double kTimeEpsilon = 1e-6;
constexpr int kMaxFixedStepsPerFrame = 8;
constexpr double kNever = std::numeric_limits<double>::infinity();

GameObject* asGameObject(Object* object) {
    return object != nullptr && object->kind() == ObjectKind::GameObject
               ? static_cast<GameObject*>(object)
               : nullptr;
}

Behaviour* asBehaviour(Object* object) {
    return object != nullptr && object->kind() == ObjectKind::Behaviour
               ? static_cast<Behaviour*>(object)
               : nullptr;
}

// Parents before children, siblings in order. Loops instead of recursing: a hierarchy built
// by code can be deeper than the stack. `stack` is the caller's scratch space.
void collectSubtree(GameObject& object, std::vector<GameObject*>& out,
                    std::vector<GameObject*>& stack) {
    out.push_back(&object);
    if (object.transform().childCount() == 0) {
        return; // the common case: a leaf
    }
    stack.clear();
    stack.push_back(&object);
    while (!stack.empty()) {
        GameObject* node = stack.back();
        stack.pop_back();
        if (node != &object) {
            out.push_back(node);
        }
        Transform& t = node->transform();
        for (int i = t.childCount() - 1; i >= 0; --i) {
            stack.push_back(&t.getChild(i).gameObject());
        }
    }
}

} // namespace

Engine::Engine() : m_scene(std::make_unique<Scene>()), m_hooks(std::make_shared<HookTable>()) {
    if (s_current != nullptr) {
        throw std::logic_error("an engine is already running; destroy it before making another");
    }
    s_current = this;
}

Engine::~Engine() {
    // Destroy everything while the engine can still deliver onDisable / onDestroy.
    destroyObjects(m_scene->roots());
    for (auto& r : m_routines) {
        if (r.handle) {
            r.handle.destroy();
        }
    }
    m_routines.clear();
    m_graveyard.clear();
    m_scene.reset();
    s_current = nullptr;
}

Engine& Engine::current() {
    if (s_current == nullptr) {
        throw std::logic_error("no engine is running: create a platform::Engine first");
    }
    return *s_current;
}

bool Engine::exists() {
    return s_current != nullptr;
}

void Engine::reportCallbackError(const std::exception* error, const Object* context) {
    if (error != nullptr) {
        Debug::logException(*error, context);
    } else {
        Debug::logError("exception: unknown error", context);
    }
}

template <class F> void Engine::forEachBehaviour(UpdateHook hook, F&& f) {
    // Only those that existed when the pass began; later ones get their turn next frame.
    const auto& items = m_hookLists[hook];
    const std::size_t count = items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = items[i];
        if (b != nullptr && b->m_started && b->m_enabledState) {
            f(*b);
        }
    }
}

void Engine::tick(float deltaSeconds) {
    m_inFrame = true;
    ++m_frame;
    m_delta = deltaSeconds;
    m_time += static_cast<double>(deltaSeconds);
    m_wakeAt = kNever;
    Trace::setFrame(m_frame, m_time);

    // Starts first: a component that came to life last frame sees this frame's input.
    runStarts();
    runHooks(FramePhase::BeforeUpdate);
    runStarts();
    m_fixedAccumulator += static_cast<double>(deltaSeconds);
    int steps = 0;
    while (m_fixedAccumulator + kTimeEpsilon >= static_cast<double>(m_fixedDelta) &&
           steps < kMaxFixedStepsPerFrame) {
        forEachBehaviour(UpdateHook::FixedUpdate,
                         [](Behaviour& b) { guarded(&b, [&] { b.fixedUpdate(); }); });
        m_fixedAccumulator -= static_cast<double>(m_fixedDelta);
        ++steps;
    }
    if (steps == kMaxFixedStepsPerFrame) {
        m_fixedAccumulator = 0.0; // a very long frame: drop the backlog rather than spiral
    }
    forEachBehaviour(UpdateHook::Update, [](Behaviour& b) { guarded(&b, [&] { b.update(); }); });
    runInvokes();
    runRoutines();
    runHooks(FramePhase::AfterUpdate);
    forEachBehaviour(UpdateHook::LateUpdate,
                     [](Behaviour& b) { guarded(&b, [&] { b.lateUpdate(); }); });
    runHooks(FramePhase::AfterLateUpdate);
    flushDestroyed();
    runHooks(FramePhase::EndOfFrame);

    if (m_behavioursRemoved) {
        std::erase_if(m_behaviours, [](const BehaviourEntry& e) { return e.behaviour == nullptr; });
        for (std::size_t i = 0; i < m_behaviours.size(); ++i) {
            m_behaviours[i].behaviour->m_engineIndex = static_cast<std::uint32_t>(i);
        }
        for (UpdateHook hook : kUpdateHooks) {
            auto& items = m_hookLists[hook];
            std::erase(items, nullptr);
            for (std::size_t i = 0; i < items.size(); ++i) {
                items[i]->m_hookIndex[hook] = static_cast<std::uint32_t>(i);
            }
        }
        m_behavioursRemoved = false;
    }
    m_graveyard.clear();
    m_inFrame = false;
}

void Engine::wakeAfter(double seconds) {
    m_wakeAt = std::min(m_wakeAt, m_time + std::max(0.0, seconds));
}

double Engine::secondsUntilDue() const {
    if (!m_pendingStarts.empty()) {
        return 0.0;
    }
    double due = m_wakeAt;
    for (const Invoke& invoke : m_invokes) {
        due = std::min(due, invoke.due);
    }
    for (const RunningRoutine& routine : m_routines) {
        if (!routine.handle) {
            continue;
        }
        const auto& promise = routine.handle.promise();
        // A routine that waits only for a frame (or one that outlived its object and goes
        // next frame) wants the next one.
        due = std::min(due, std::max(promise.wakeTime, m_time));
    }
    return std::max(0.0, due - m_time);
}

void Engine::quit() {
    if (m_quit) {
        return;
    }
    m_quit = true;
    const std::size_t count = m_behaviours.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Behaviour* b = m_behaviours[i].behaviour; b != nullptr && b->m_awoken) {
            guarded(b, [&] { b->onApplicationQuit(); });
        }
    }
    destroyObjects(m_scene->roots());
    runHooks(FramePhase::Quit);
    m_graveyard.clear();
}

void Engine::loadScene(const std::string& name, const std::function<void()>& build) {
    std::vector<GameObject*> doomed;
    for (const auto& root : m_scene->m_roots) {
        if (!root->m_dontDestroyOnLoad) {
            doomed.push_back(root.get());
        }
    }
    destroyObjects(doomed);
    m_scene->m_name = name;
    BuildScope scope(*this);
    guarded(nullptr, build);
}

Engine::BuildScope::BuildScope(Engine& engine) : m_engine(engine) {
    ++m_engine.m_buildDepth;
}

Engine::BuildScope::~BuildScope() {
    if (--m_engine.m_buildDepth == 0) {
        m_engine.finishBuild();
    }
}

void Engine::finishBuild() {
    std::vector<ObjectId> built;
    built.swap(m_built);
    for (ObjectId id : built) {
        auto* object = asGameObject(Object::find(id));
        if (object != nullptr && object->activeInHierarchy()) {
            enableComponents(*object);
        }
    }
}

void Engine::HookTable::disconnect(std::uint64_t id) {
    std::erase_if(hooks, [id](const Hook& h) { return h.id == id; });
}

Connection Engine::addHook(FramePhase phase, std::function<void()> hook, int order) {
    const std::uint64_t id = ++m_hooks->nextId;
    auto& hooks = m_hooks->hooks;
    // After every hook of a lower or equal order: equal orders run in connection order.
    const auto at = std::upper_bound(hooks.begin(), hooks.end(), order,
                                     [](int o, const HookTable::Hook& h) { return o < h.order; });
    hooks.insert(at, HookTable::Hook{id, phase, order, std::move(hook)});
    return Connection(m_hooks, id);
}

void Engine::runHooks(FramePhase phase) {
    // The phase's hooks as it starts; one disconnected by an earlier hook is skipped, one
    // connected during the phase waits for the next frame.
    std::vector<std::uint64_t> ids;
    for (const auto& h : m_hooks->hooks) {
        if (h.phase == phase) {
            ids.push_back(h.id);
        }
    }
    for (std::uint64_t id : ids) {
        const auto& hooks = m_hooks->hooks;
        auto it = std::find_if(hooks.begin(), hooks.end(),
                               [id](const HookTable::Hook& h) { return h.id == id; });
        if (it != hooks.end()) {
            const std::function<void()> call = it->call; // the hook may disconnect itself
            guarded(nullptr, call);
        }
    }
}

void Engine::runStarts() {
    // Starts queued while starting run in this pass too.
    for (std::size_t i = 0; i < m_pendingStarts.size(); ++i) {
        Behaviour* b = asBehaviour(Object::find(m_pendingStarts[i]));
        if (b != nullptr && !b->m_started && b->m_awoken && b->m_enabledState) {
            b->m_started = true;
            guarded(b, [&] { b->start(); });
        }
    }
    m_pendingStarts.clear();
}

void Engine::deliverEnable(Behaviour& b) {
    b.m_enabledState = true;
    if (!b.m_started) {
        m_pendingStarts.push_back(b.id());
    }
    guarded(&b, [&] { b.onEnable(); });
}

void Engine::registerCreated(GameObject& object) {
    if (m_buildDepth > 0) {
        m_built.push_back(object.id());
    }
}

void Engine::componentAdded(Component& component) {
    auto* behaviour = asBehaviour(&component);
    if (behaviour == nullptr) {
        return;
    }
    behaviour->m_engineIndex = static_cast<std::uint32_t>(m_behaviours.size());
    m_behaviours.push_back(BehaviourEntry{behaviour, behaviour->m_hooks});
    for (UpdateHook hook : kUpdateHooks) {
        if (behaviour->overrides(hook)) {
            behaviour->m_hookIndex[hook] = static_cast<std::uint32_t>(m_hookLists[hook].size());
            m_hookLists[hook].push_back(behaviour);
        }
    }
    GameObject& object = component.gameObject();
    if (m_buildDepth > 0 || !object.activeInHierarchy()) {
        return; // wakes when the build closes or the object first becomes active
    }
    behaviour->m_awoken = true;
    guarded(behaviour, [&] { behaviour->awake(); });
    // Destroyed in awake: its id reads null (the memory waits in the graveyard till frame end).
    if (!behaviour->id().isNull() && behaviour->m_enabled && object.activeInHierarchy() &&
        !behaviour->m_enabledState) {
        deliverEnable(*behaviour);
    }
}

void Engine::enableComponents(GameObject& object) {
    // A callback may destroy the object: its id then reads null, and the memory stays in the
    // graveyard till the end of the frame, so asking is safe.
    auto alive = [&object] { return !object.id().isNull(); };
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        auto* b = asBehaviour(object.m_components[i].get());
        if (b == nullptr || b->m_destroyPending || b->id().isNull()) {
            continue;
        }
        if (!b->m_awoken) {
            if (m_buildDepth > 0) {
                continue;
            }
            b->m_awoken = true;
            guarded(b, [&] { b->awake(); });
            if (!alive()) {
                return;
            }
        }
        if (b->m_enabled && object.activeInHierarchy() && !b->m_enabledState) {
            deliverEnable(*b);
            if (!alive()) {
                return;
            }
        }
    }
}

void Engine::disableComponents(GameObject& object) {
    auto alive = [&object] { return !object.id().isNull(); }; // as in enableComponents
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        auto* b = asBehaviour(object.m_components[i].get());
        if (b == nullptr) {
            continue;
        }
        stopRoutines(*b);
        if (b->m_enabledState) {
            b->m_enabledState = false;
            guarded(b, [&] { b->onDisable(); });
            if (!alive()) {
                return;
            }
        }
    }
}

void Engine::activityChanged(GameObject& object, bool nowActive) {
    if (nowActive) {
        enableComponents(object);
    } else {
        disableComponents(object);
    }
}

void Engine::behaviourEnabledChanged(Behaviour& b) {
    if (!b.m_awoken || b.id().isNull()) {
        return;
    }
    const bool shouldBeOn = b.m_enabled && b.gameObject().activeInHierarchy();
    if (shouldBeOn && !b.m_enabledState) {
        deliverEnable(b);
    } else if (!shouldBeOn && b.m_enabledState) {
        b.m_enabledState = false;
        guarded(&b, [&] { b.onDisable(); });
    }
}

void Engine::keepAcrossLoads(GameObject& object) {
    Transform& root = object.transform().root();
    root.gameObject().m_dontDestroyOnLoad = true;
}

void Engine::destroyLater(Object& object) {
    if (auto* go = asGameObject(&object)) {
        if (go->m_destroyPending) {
            return;
        }
        go->m_destroyPending = true;
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        if (c->m_destroyPending) {
            return;
        }
        c->m_destroyPending = true;
    }
    m_pendingDestroy.push_back(object.id());
}

void Engine::flushDestroyed() {
    // onDestroy may destroy more; a few rounds settle any realistic chain. The lists are swapped
    // with spares, not dropped, so a steady stream of destroys allocates nothing.
    for (int round = 0; round < 8 && !m_pendingDestroy.empty(); ++round) {
        std::vector<ObjectId> pending = std::exchange(m_pendingDestroy, std::move(m_pendingSpare));
        m_pendingDestroy.clear();
        std::vector<GameObject*> objects = std::move(m_flushSpare);
        objects.clear();
        for (ObjectId id : pending) {
            Object* object = Object::find(id);
            if (auto* go = asGameObject(object)) {
                objects.push_back(go);
            } else if (object != nullptr) {
                destroyNow(*object);
            }
        }
        destroyObjects(objects);
        pending.clear();
        m_pendingSpare = std::move(pending);
        m_flushSpare = std::move(objects);
    }
}

void Engine::destroyNow(Object& object) {
    if (object.id().isNull()) {
        return;
    }
    if (auto* go = asGameObject(&object)) {
        destroyObjects({go});
    } else if (object.kind() == ObjectKind::Transform) {
        Debug::logError("a Transform cannot be destroyed; destroy its game object instead",
                        &object);
    } else {
        destroyComponent(static_cast<Component&>(object));
    }
}

void Engine::destroyObjects(const std::vector<GameObject*>& roots) {
    // One batch: every onDisable, then every onDestroy, then one pass per parent to unlink, so
    // destroying n siblings costs O(n), not O(n^2). Pointers stay valid throughout: nothing
    // doomed is freed before the graveyard is emptied at the end of the frame, and a nested
    // destroy skips what this batch already holds (m_destroying). Teardown callbacks may start
    // batches of their own, so each depth keeps its own lists (reused from frame to frame).
    if (m_batchDepth == m_batches.size()) {
        m_batches.push_back(std::make_unique<DestroyBatch>());
    }
    DestroyBatch& batch = *m_batches[m_batchDepth];
    struct Depth {
        std::size_t& depth;
        explicit Depth(std::size_t& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    } depth(m_batchDepth);
    std::vector<GameObject*>& doomed = batch.doomed;
    std::vector<GameObject*>& doomedRoots = batch.roots;
    doomed.clear();
    doomedRoots.clear();
    for (GameObject* root : roots) {
        if (root->m_destroying || root->id().isNull()) {
            continue; // already inside another doomed subtree, or gone
        }
        doomedRoots.push_back(root);
        const std::size_t from = doomed.size();
        collectSubtree(*root, doomed, batch.stack);
        std::size_t kept = from;
        for (std::size_t i = from; i < doomed.size(); ++i) {
            GameObject* o = doomed[i];
            if (!o->m_destroying) {
                o->m_destroying = true;
                doomed[kept++] = o;
            }
        }
        doomed.resize(kept);
    }
    if (doomed.empty()) {
        return;
    }
    for (GameObject* o : doomed) {
        if (!o->id().isNull() && o->m_activeInHierarchy) {
            o->m_activeInHierarchy = false;
            disableComponents(*o);
        }
    }
    for (GameObject* o : doomed) {
        for (std::size_t i = 0; !o->id().isNull() && i < o->m_components.size(); ++i) {
            auto* b = asBehaviour(o->m_components[i].get());
            if (b != nullptr && b->m_awoken && !b->m_destroyed) {
                b->m_destroyed = true;
                guarded(b, [&] { b->onDestroy(); });
            }
        }
    }
    // What goes to the graveyard is exactly the doomed roots' subtrees as they stand now; the
    // hierarchy rules keep that equal to `doomed`, and forgetting what is freed (not what was
    // listed) means no list can point into the graveyard even if they did not. Each root is
    // flagged for its parent's sweep and its subtree forgotten in one walk; a root nested in an
    // earlier one's subtree is skipped there (its id is null by then) and goes with that one.
    std::vector<Transform*>& parents = batch.parents;
    parents.clear();
    bool fromScene = false;
    for (GameObject* root : doomedRoots) {
        if (root->id().isNull()) {
            continue;
        }
        root->m_unlinking = true;
        Transform* parent = root->transform().parent();
        if (parent == nullptr) {
            fromScene = true;
        } else if (!parent->m_sweepQueued) {
            parent->m_sweepQueued = true;
            parents.push_back(parent);
        }
        batch.freed.clear();
        collectSubtree(*root, batch.freed, batch.stack);
        for (GameObject* o : batch.freed) {
            if (!o->id().isNull()) { // else a nested root, reached twice
                forgetObject(*o);
            }
        }
    }
    // Unlink: sweep each parent's list (and the scene's) once.
    auto sweep = [this](GameObjectList& list) {
        std::size_t kept = 0;
        for (auto& object : list) {
            if (object->m_unlinking) {
                m_graveyard.push_back(std::move(object));
            } else {
                list[kept++] = std::move(object);
            }
        }
        list.resize(kept);
    };
    for (Transform* parent : parents) {
        parent->m_sweepQueued = false;
        sweep(parent->m_children);
    }
    if (fromScene) {
        sweep(m_scene->m_roots);
    }
    if (!m_invokes.empty()) {
        std::erase_if(m_invokes, [](const Invoke& inv) { return !inv.owner; });
    }
}

void Engine::forgetObject(GameObject& object) {
    for (auto& c : object.m_components) {
        if (auto* b = asBehaviour(c.get())) {
            forgetBehaviour(*b);
        }
        c->unregister();
    }
    object.m_transform->unregister();
    object.unregister();
}

void Engine::forgetBehaviour(Behaviour& b) {
    if (b.m_engineIndex < m_behaviours.size() && m_behaviours[b.m_engineIndex].behaviour == &b) {
        m_behaviours[b.m_engineIndex] = BehaviourEntry{};
        m_behavioursRemoved = true;
    }
    for (UpdateHook hook : kUpdateHooks) {
        if (!b.overrides(hook)) {
            continue; // never listed there
        }
        auto& items = m_hookLists[hook];
        if (b.m_hookIndex[hook] < items.size() && items[b.m_hookIndex[hook]] == &b) {
            items[b.m_hookIndex[hook]] = nullptr;
        }
    }
}

void Engine::destroyComponent(Component& component) {
    GameObject& object = component.gameObject();
    if (auto* b = asBehaviour(&component)) {
        stopRoutines(*b);
        if (b->m_enabledState) {
            b->m_enabledState = false;
            guarded(b, [&] { b->onDisable(); });
        }
        if (b->m_awoken && !b->m_destroyed) {
            b->m_destroyed = true;
            guarded(b, [&] { b->onDestroy(); });
        }
        forgetBehaviour(*b);
    }
    if (component.id().isNull()) {
        return;
    }
    component.unregister();
    auto& list = object.m_components;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it != list.end()) {
        m_graveyard.push_back(std::move(*it));
        list.erase(it);
    }
}

void Engine::scheduleInvoke(Behaviour& owner, std::string key, std::function<void(Behaviour&)> call,
                            float seconds) {
    m_invokes.push_back(Invoke{Ref<Behaviour>(&owner), std::move(key), std::move(call),
                               m_time + static_cast<double>(std::max(seconds, 0.0F)),
                               m_invokeSequence++});
}

void Engine::cancelInvokes(const Behaviour& owner, const std::string* key) {
    std::erase_if(m_invokes, [&](const Invoke& inv) {
        return inv.owner.get() == &owner && (key == nullptr || inv.key == *key);
    });
}

bool Engine::hasInvoke(const Behaviour& owner, const std::string* key) const {
    return std::any_of(m_invokes.begin(), m_invokes.end(), [&](const Invoke& inv) {
        return inv.owner.get() == &owner && (key == nullptr || inv.key == *key);
    });
}

void Engine::runInvokes() {
    const std::uint64_t before = m_invokeSequence;
    for (;;) {
        // Earliest due first; invokes scheduled during this pass wait for the next frame.
        auto next = m_invokes.end();
        for (auto it = m_invokes.begin(); it != m_invokes.end(); ++it) {
            if (it->sequence < before && it->due <= m_time + kTimeEpsilon &&
                (next == m_invokes.end() || it->due < next->due ||
                 (it->due == next->due && it->sequence < next->sequence))) {
                next = it;
            }
        }
        if (next == m_invokes.end()) {
            return;
        }
        Invoke invoke = std::move(*next);
        m_invokes.erase(next);
        if (Behaviour* owner = invoke.owner.get()) {
            guarded(owner, [&] { invoke.call(*owner); });
        }
    }
}

RoutineHandle Engine::startRoutine(Behaviour& owner, Routine routine) {
    Routine::Handle handle = routine.release();
    if (!handle) {
        return {};
    }
    if (!owner.gameObject().activeInHierarchy()) {
        Debug::logWarning("a routine cannot start while its object is inactive", &owner);
        handle.destroy();
        return {};
    }
    const std::uint64_t id = m_nextRoutineId++;
    m_routines.push_back(RunningRoutine{id, Ref<Behaviour>(&owner), handle});
    resume(m_routines.back());
    return RoutineHandle{id};
}

void Engine::resume(RunningRoutine& routine) {
    // Copy out: resuming may start routines and grow the list under us. Not const: libc++ 13's
    // experimental handle has no const resume().
    Routine::Handle handle = routine.handle;
    const Ref<Behaviour> owner = routine.owner;
    const std::uint64_t id = routine.id;
    const std::uint64_t outer = m_resumingId;
    const bool outerKilled = m_killResuming;
    m_resumingId = id;
    m_killResuming = false;
    handle.resume();
    const bool killed = m_killResuming;
    m_resumingId = outer;
    m_killResuming = outerKilled;
    if (!handle.done() && !killed) {
        return;
    }
    if (handle.done() && handle.promise().error) {
        try {
            std::rethrow_exception(handle.promise().error);
        } catch (const std::exception& error) {
            Debug::logException(error, owner.get());
        } catch (...) {
            Debug::logError("exception: unknown error in a routine", owner.get());
        }
    }
    for (auto& r : m_routines) {
        if (r.id == id) {
            r.handle = {};
        }
    }
    handle.destroy();
}

void Engine::killRoutine(RunningRoutine& routine) {
    if (!routine.handle) {
        return;
    }
    if (routine.id == m_resumingId) {
        m_killResuming = true; // it is running: it goes when it next suspends
        return;
    }
    routine.handle.destroy();
    routine.handle = {};
}

void Engine::runRoutines() {
    const std::size_t count = m_routines.size();
    for (std::size_t i = 0; i < count && i < m_routines.size(); ++i) {
        RunningRoutine& r = m_routines[i];
        if (!r.handle) {
            continue;
        }
        Behaviour* owner = r.owner.get();
        if (owner == nullptr || !owner->gameObject().activeInHierarchy()) {
            killRoutine(r);
            continue;
        }
        const auto& promise = r.handle.promise();
        if (m_frame >= promise.wakeFrame && m_time + kTimeEpsilon >= promise.wakeTime) {
            resume(r);
        }
    }
    std::erase_if(m_routines, [](const RunningRoutine& r) { return !r.handle; });
}

void Engine::stopRoutine(RoutineHandle handle) {
    for (auto& r : m_routines) {
        if (r.id == handle.id) {
            killRoutine(r);
        }
    }
}

void Engine::stopRoutines(const Behaviour& owner) {
    for (auto& r : m_routines) {
        if (r.owner.get() == &owner) {
            killRoutine(r);
        }
    }
}

void destroy(Object* object) {
    if (object != nullptr && !object->id().isNull()) {
        Engine::current().destroyLater(*object);
    }
}

void destroyImmediate(Object* object) {
    if (object != nullptr && !object->id().isNull()) {
        Engine::current().destroyNow(*object);
    }
}

void dontDestroyOnLoad(GameObject& object) {
    Engine::current().keepAcrossLoads(object);
}

} // namespace platform
