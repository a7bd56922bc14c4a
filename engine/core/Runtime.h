#pragma once
// The runtime: one frame per Tick, in eleven phases; it owns the scenes, the assets, the routine
// scheduler, the delayed calls and the engine's systems, and gives every test a fresh start.
//
// A frame, phase by phase (pinned by RuntimeFrameTest.AFrameRunsItsElevenPhasesInOrder):
//   1. Time: deltaTime, time and frameCount move on; a direct scene load asked for in the previous
//      frame is built now.
//   2. Fixed steps, one per whole fixed delta accumulated: FixedUpdate, then routines waiting for the
//      next fixed step, then the systems' FixedStep (physics, triggers).
//   3. Input and recognition: the systems' ProcessInput (input latched, AR frame, pointer events).
//   4. Start of the behaviours not started yet, then Update.
//   5. Routines waiting one frame, then those whose game-time wait has ended; then due delayed calls.
//   6. Asynchronous scene loads and unloads advance; a finished load raises sceneLoaded.
//   7. LateUpdate.
//   8. The systems' Animate: animators, clips, audio, video and particles step by dt.
//   9. The systems' Draw.
//  10. Routines waiting for the end of the frame.
//  11. Objects marked for destruction go; their references read empty.
// Within a phase, behaviours run in the order they woke and systems in their Order()
// (LifecycleTest.ConstructionWakesPerComponentInHierarchyOrderAfterTheRecipe).
//
// What may change during a walk:
// - a system made during a phase joins from the next phase
//   (RuntimeFrameTest.ASystemMadeDuringAPhaseJoinsFromTheNextOne);
// - a behaviour woken during a hook's walk joins that hook from the next frame
//   (LifecycleTest.ABehaviourWokenDuringUpdateJoinsFromTheNextFrame);
// - a hook may destroy its own behaviour or entity, at once; the walk goes on over the others
//   (LifecycleTest.AHookThatDestroysItsOwnEntityAtOnceEndsTheWalkSafely);
// - a delayed call never runs in the frame that asked for it, and one that runs may cancel another
//   due in the same frame
//   (RoutineTest.DelayedCallsRunNoEarlierThanTheNextFrameAndCanBeCancelledByOneDueWithThem);
// - what the hooks of destroyed objects destroy in turn goes in the same frame
//   (LifecycleTest.ObjectsDestroyedWhileTheFrameEndsGoInTheSameFrame);
// - an exception escaping a hook is logged and the frame goes on
//   (LifecycleTest.AnExceptionEscapingAHookIsLoggedAndTheFrameGoesOn);
// - what hooks ask for during Reset (loads, destructions, delayed calls) is dropped with it
//   (LifecycleTest.WhatHooksAskForDuringAResetDoesNotOutliveIt).

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

namespace engine {

class Asset;
class Behaviour;
class Component;
class Entity;

struct RuntimeSettings {
    // Frames over which an asynchronous load's progress rises to 0.9 before it completes.
    int asyncLoadFrames = 3;
    double fixedDeltaTime = 0.02;
    int screenWidth = 1080;
    int screenHeight = 1920;
    int sleepTimeout = -2;
};

// An engine service that acts in phases of the frame (physics, input, animation, drawing).
// Systems are made on first use and live until the next reset.
class RuntimeSystem {
  public:
    virtual ~RuntimeSystem() = default;
    // Lower runs first within a phase.
    virtual int Order() const { return 0; }
    virtual void FixedStep() {}
    virtual void ProcessInput() {}
    virtual void Animate(double /*dt*/) {}
    virtual void Draw() {}
};

class Runtime {
  public:
    static Runtime& Instance();

    void Tick(double dt);
    // Ticks by dt until `seconds` of game time have passed (the last step may be shorter).
    void Advance(double seconds, double dt);
    // Destroys every object, the persistent scene included, stops every routine and delayed call,
    // forgets registered scenes and systems, and runs every static reset.
    void Reset();

    RuntimeSettings& settings() { return settings_; }
    RoutineScheduler& Scheduler() { return scheduler_; }
    double time() const { return time_; }
    double deltaTime() const { return inFixedStep_ ? settings_.fixedDeltaTime : deltaTime_; }
    long long frameCount() const { return frame_; }
    bool InFrame() const { return inFrame_; }

    template <class T>
    T& System() {
        auto it = systemIndex_.find(typeid(T));
        if (it != systemIndex_.end()) {
            return static_cast<T&>(*it->second);
        }
        auto system = std::make_unique<T>();
        T& made = *system;
        AddSystem(typeid(T), std::move(system));
        return made;
    }
    template <class T>
    T* FindSystem() {
        auto it = systemIndex_.find(typeid(T));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

    // Loaded scenes in load order, then the persistent scene if it exists.
    std::vector<SceneState*> ScenesForSearch() const;

    // Constructions hold the lifecycle until the recipe returns; then the new components wake.
    void BeginConstruction(SceneState* scene);
    void EndConstruction();
    bool InConstruction() const { return constructionDepth_ > 0; }
    void AddConstructedRoot(Entity& root);

  private:
    friend class Entity;
    friend class Behaviour;
    friend class Transform;
    friend class SceneManager;
    friend class SceneCatalog;
    friend class Assets;
    friend void Destroy(Object*, double);
    friend void DestroyImmediate(Object*);
    friend void DontDestroyOnLoad(Entity&);

    Runtime() = default;

    // Lifecycle.
    void Wake(Behaviour& b);
    void Sync(Behaviour& b);
    void OnComponentAdded(Component& c);
    void OnEntityCreated(Entity& e);
    void RefreshActive(Entity& e, bool parentActive);
    // Sets the new activeInHierarchy of `e` and the descendants it changes, listing them in hierarchy order.
    void MarkActive(Entity& e, bool active, std::vector<Ref<Entity>>& changed);
    // Stops its routines and calls OnDisable when it was enabled.
    void Disable(Behaviour& b);
    // Marks it destroyed, forgets it and calls OnDestroy when it woke.
    void Retire(Behaviour& b);
    void DisableForRemoval(Entity& e);
    void DestroyNow(Object& object);
    void DestroyEntityNow(Entity& e);
    void DestroyComponentNow(Component& c);
    void ForgetBehaviour(Behaviour& b);
    std::unique_ptr<Entity> Detach(Entity& e);

    // Frame phases.
    void RunFixedSteps(double dt);
    void RunStartAndUpdate();
    void RunLateUpdate();
    void RunDelayedCalls();
    void RunDirectLoads();
    void RunAsyncOperations();
    void RunDestruction();
    // The behaviours that woke, in wake order, and of those the ones each per-frame hook calls.
    enum HookList : std::size_t { kAwake, kFixedUpdate, kUpdate, kLateUpdate, kHookListCount };
    struct WakeList {
        std::vector<Behaviour*> items;
        std::size_t holes = 0;
    };
    template <class Call, class Skips>
    void RunHook(HookList list, const char* what, Call call, Skips skips);
    void CompactWakeLists();

    // Scenes.
    struct CatalogEntry {
        std::string name;
        SceneRecipe recipe;
    };
    const CatalogEntry* FindCatalogEntry(std::string_view name) const;
    std::shared_ptr<SceneState> BuildScene(CatalogEntry entry, LoadSceneMode mode);
    void UnloadNow(const std::shared_ptr<SceneState>& scene);
    void UnloadAllButPersistent();
    void SetActive(std::shared_ptr<SceneState> scene);
    SceneState& SceneForNewRoot();
    SceneState& PersistentScene();
    std::shared_ptr<SceneState> Share(const SceneState* scene) const;

    void AddSystem(std::type_index type, std::unique_ptr<RuntimeSystem> system);
    template <class Call>
    void ForEachSystem(Call call);

    RuntimeSettings settings_;
    RoutineScheduler scheduler_;
    double time_ = 0;
    double deltaTime_ = 0;
    double fixedAccumulator_ = 0;
    long long frame_ = 0;
    bool inFrame_ = false;
    bool inFixedStep_ = false;

    WakeList wakeLists_[kHookListCount];
    std::size_t unstarted_ = 0;

    int constructionDepth_ = 0;
    std::vector<SceneState*> constructingScenes_;
    std::vector<Ref<Entity>> constructedRoots_;
    std::vector<Ref<Component>> constructedComponents_;

    std::vector<CatalogEntry> catalog_;
    std::vector<std::shared_ptr<SceneState>> scenes_;
    std::shared_ptr<SceneState> persistent_;
    std::shared_ptr<SceneState> active_;
    struct DirectLoad {
        std::string name;
        LoadSceneMode mode;
    };
    std::vector<DirectLoad> directLoads_;
    struct AsyncLoad {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> operation;
        int steps = 0;
    };
    std::vector<AsyncLoad> asyncLoads_;
    struct Unload {
        std::shared_ptr<SceneState> scene;
        std::shared_ptr<AsyncOperation> operation;
    };
    std::vector<Unload> unloads_;
    Event<Scene, LoadSceneMode> sceneLoaded_;
    Event<Scene> sceneUnloaded_;
    Event<Scene, Scene> activeSceneChanged_;

    struct PendingDestroy {
        Ref<Object> object;
        double at;
    };
    std::vector<PendingDestroy> destroyQueue_;

    std::vector<std::unique_ptr<Asset>> assets_;

    struct DelayedCall {
        Ref<Behaviour> target;
        std::string method;
        // Empty for a call of the message named `method`.
        std::function<void()> call;
        double due;
        double repeatRate;
        // The frame that asked for it, in which it never runs.
        long long frame;
        std::uint64_t sequence;
    };
    void AddDelayedCall(Behaviour& target, std::string_view name, double delay, double repeatRate,
                        std::function<void()> call);
    std::vector<DelayedCall> delayedCalls_;
    std::uint64_t delayedSequence_ = 0;

    std::vector<std::unique_ptr<RuntimeSystem>> systems_;
    std::unordered_map<std::type_index, RuntimeSystem*> systemIndex_;
};

}  // namespace engine
