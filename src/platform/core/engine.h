#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/connection.h"
#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Behaviour;
class Component;
class GameObject;

/// Points of the frame where systems beside the object model (input, tweens, the preference
/// store, the dispatcher) do their work.
enum class FramePhase {
    BeforeUpdate,    // after time advanced, before start/update: SDK hand-over, input events
    AfterUpdate,     // after update, invokes and routines: tweens
    AfterLateUpdate, // after lateUpdate, before destruction is flushed
    EndOfFrame,      // after destruction is flushed: commits
    Quit,            // once, after onApplicationQuit went to every behaviour
};

/// The frame loop and the object model's bookkeeping. One engine runs at a time (the host's, or
/// a test's); `Engine::current()` is it. A frame:
///   time += dt → start → BeforeUpdate → start (of what input woke) → fixedUpdate (0.02 s
///   steps) → update → invokes →
///   routines → AfterUpdate → lateUpdate → AfterLateUpdate → flush destroyed → EndOfFrame.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine; throws std::logic_error when there is none.
    [[nodiscard]] static Engine& current();
    [[nodiscard]] static bool exists();

    /// Runs one frame of `deltaSeconds` game time.
    void tick(float deltaSeconds);
    /// Sends onApplicationQuit to every behaviour, then runs the Quit hooks. Once.
    void quit();

    [[nodiscard]] Scene& scene() { return *m_scene; }

    /// Replaces the scene: destroys every root not kept with dontDestroyOnLoad, then runs `build`,
    /// then wakes what it built in hierarchy order (every awake and onEnable before any start).
    void loadScene(const std::string& name, const std::function<void()>& build);

    /// While a build scope is open, new components do not wake; when the outermost scope closes,
    /// everything created in it wakes, object by object in creation order (used by scene
    /// loading and template instantiation, so references are wired before awake runs).
    class BuildScope {
    public:
        explicit BuildScope(Engine& engine);
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Engine& m_engine;
    };

    /// Runs `hook` at `phase` of every frame, lower `order` first and equal orders in the order
    /// they were added, until the returned connection is released (or the engine goes).
    Connection addHook(FramePhase phase, std::function<void()> hook, int order = 0);

    [[nodiscard]] float fixedDeltaTime() const { return m_fixedDelta; }
    void setFixedDeltaTime(float seconds) { m_fixedDelta = seconds; }

    /// Runs `call` as one callback of `context`: an exception ends it, is logged with the
    /// object's name, and the caller goes on.
    template <class F> static void guarded(const Object* context, F&& call) {
        try {
            call();
        } catch (const std::exception& error) {
            reportCallbackError(&error, context);
        } catch (...) {
            reportCallbackError(nullptr, context);
        }
    }

    // Object model bookkeeping (used by GameObject, Behaviour and the destroy functions).
    void registerCreated(GameObject& object);
    void componentAdded(Component& component);
    void activityChanged(GameObject& object, bool nowActive);
    void behaviourEnabledChanged(Behaviour& behaviour);
    void destroyLater(Object& object);
    void destroyNow(Object& object);
    void keepAcrossLoads(GameObject& object);
    void scheduleInvoke(Behaviour& owner, std::string key, std::function<void(Behaviour&)> call,
                        float seconds);
    void cancelInvokes(const Behaviour& owner, const std::string* key);
    [[nodiscard]] bool hasInvoke(const Behaviour& owner, const std::string* key) const;
    RoutineHandle startRoutine(Behaviour& owner, Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopRoutines(const Behaviour& owner);

    // Time state (read through Time::).
    [[nodiscard]] float deltaTime() const { return m_delta; }
    [[nodiscard]] double time() const { return m_time; }
    [[nodiscard]] long long frameCount() const { return m_frame; }

    /// Something will change by itself after `seconds` of game time (a blink, a timer kept in
    /// update): a host that sleeps while the screen is still wakes by then. Holds for the frame
    /// it is asked in and the wait after it; a timer asks again every frame it runs.
    void wakeAfter(double seconds);
    /// Game seconds until the next frame has work it knows of: the earliest invoke, waiting
    /// routine, pending start or wakeAfter; 0 when the next frame has some, infinity when
    /// nothing is scheduled.
    [[nodiscard]] double secondsUntilDue() const;

private:
    struct HookTable final : detail::SignalCore {
        struct Hook {
            std::uint64_t id;
            FramePhase phase;
            int order;
            std::function<void()> call;
        };
        std::vector<Hook> hooks; // by order, then connection order
        std::uint64_t nextId = 0;
        void disconnect(std::uint64_t id) override;
    };
    struct Invoke {
        Ref<Behaviour> owner;
        std::string key;
        std::function<void(Behaviour&)> call;
        double due;
        std::uint64_t sequence;
    };
    struct RunningRoutine {
        std::uint64_t id;
        Ref<Behaviour> owner;
        Routine::Handle handle;
    };

    static void reportCallbackError(const std::exception* error, const Object* context);
    void runHooks(FramePhase phase);
    void runStarts();
    void runInvokes();
    void runRoutines();
    void resume(RunningRoutine& routine);
    void killRoutine(RunningRoutine& routine);
    void flushDestroyed();
    void enableComponents(GameObject& object);
    void deliverEnable(Behaviour& behaviour);
    void forgetBehaviour(Behaviour& behaviour);
    /// Makes every handle to the object and its components read null, and drops its behaviours
    /// from the frame's lists.
    void forgetObject(GameObject& object);
    void disableComponents(GameObject& object);
    void destroyObjects(const std::vector<GameObject*>& roots);
    void destroyComponent(Component& component);
    void finishBuild();
    template <class F> void forEachBehaviour(UpdateHook hook, F&& f);

    static inline Engine* s_current = nullptr; // the running engine

    std::unique_ptr<Scene> m_scene;
    struct BehaviourEntry {
        Behaviour* behaviour = nullptr; // null once removed (compacted at the end of the frame)
        unsigned hooks = 0;             // copied here so skipping needs no pointer chase
    };
    std::vector<BehaviourEntry> m_behaviours; // live behaviours in creation order
    // Per-frame passes walk only the behaviours that override the hook (update, fixed, late).
    PerUpdateHook<std::vector<Behaviour*>> m_hookLists;
    std::vector<ObjectId> m_pendingStarts; // enabled, not yet started
    struct DestroyBatch {
        std::vector<GameObject*> doomed; // every object of the batch, parents first
        std::vector<GameObject*> roots;  // the roots of the doomed subtrees
        std::vector<GameObject*> freed;  // one root's subtree as it leaves
        std::vector<GameObject*> stack;  // scratch for subtree walks
        std::vector<Transform*> parents; // lists to sweep
    };
    std::vector<std::unique_ptr<DestroyBatch>> m_batches; // one per nesting depth
    std::size_t m_batchDepth = 0;
    bool m_behavioursRemoved = false;
    std::shared_ptr<HookTable> m_hooks;
    std::vector<Invoke> m_invokes;
    std::vector<RunningRoutine> m_routines;
    std::vector<ObjectId> m_pendingDestroy;
    std::vector<ObjectId> m_pendingSpare;             // swapped with m_pendingDestroy by a flush
    std::vector<GameObject*> m_flushSpare;            // the objects a flush destroys, reused
    std::vector<std::unique_ptr<Object>> m_graveyard; // unlinked, freed at the end of the frame
    std::vector<ObjectId> m_built;                    // objects created inside a build scope
    int m_buildDepth = 0;
    std::uint64_t m_nextRoutineId = 1;
    std::uint64_t m_resumingId = 0; // the routine running right now, if any
    bool m_killResuming = false;
    std::uint64_t m_invokeSequence = 0;
    float m_delta = 0.0F;
    double m_time = 0.0;
    double m_wakeAt =
        std::numeric_limits<double>::infinity(); // game time asked for by wakeAfter since the frame
                                                 // began; infinity: none
    long long m_frame = 0;
    float m_fixedDelta = 0.02F;
    double m_fixedAccumulator = 0.0;
    bool m_inFrame = false;
    bool m_quit = false;
};

/// Destroys an object or component at the end of the current frame. Until then it still counts
/// (as a child, in lookups by index); a second call is harmless.
void destroy(Object* object);
inline void destroy(Object& object) {
    destroy(&object);
}
/// Destroys now: handles read null and it leaves the hierarchy at once; the memory goes at the
/// end of the frame, so a callback of the destroyed object can still return safely.
void destroyImmediate(Object* object);
/// Keeps a root object when the next scene loads.
void dontDestroyOnLoad(GameObject& object);

/// The first live component of type T on an object active in the hierarchy.
template <class T> T* findObjectOfType();

} // namespace platform

#include "platform/core/find_object.h"
