#pragma once
// Components sit on entities; behaviours are the components with lifecycle hooks, routines,
// delayed calls and messages.
//
// A behaviour's lifecycle, in order (the frame's phases are listed in Runtime.h):
// - Awake, once, when the component first sits on an entity active in the hierarchy: inside
//   AddComponent, when the entity is later activated, or when a construction ends; even when the
//   behaviour is disabled (LifecycleTest.ComponentAddedAtRunTimeWakesAtOnceAndStartsBeforeItsFirstUpdate,
//   LifecycleTest.DisabledBehaviourAwakesButNeverEnablesOrStarts).
// - OnEnable right after Awake when enabled, and whenever it becomes enabled while active in the
//   hierarchy; OnDisable mirrors it (LifecycleTest.DisabledBehaviourAwakesButNeverEnablesOrStarts).
// - Start, once, just before its first Update, in the first frame after it was enabled; a behaviour
//   never enabled never starts
//   (LifecycleTest.ComponentAddedAtRunTimeWakesAtOnceAndStartsBeforeItsFirstUpdate).
// - OnDestroy when destroyed, only if Awake ran, after OnDisable when it was enabled; destruction
//   waits for the end of the frame (LifecycleTest.OnDestroyRunsOnlyIfAwakeRan,
//   LifecycleTest.DestructionIsDeferredToTheEndOfTheFrameAndEmptiesEveryRef).
// - Activation and deactivation walk the subtree in hierarchy order, the entity's own components
//   first, after the whole subtree has changed state
//   (LifecycleTest.ActivationWalksTheSubtreeOwnComponentsFirst,
//   LifecycleTest.TheWholeSubtreeChangesStateBeforeTheHooksRun).
// - A construction (a scene's recipe, a prefab) holds the lifecycle until it returns; then Awake and
//   OnEnable run per component in hierarchy order, roots in their final order
//   (LifecycleTest.ConstructionWakesPerComponentInHierarchyOrderAfterTheRecipe,
//   LifecycleTest.AConstructionWakesItsRootsInTheirFinalHierarchyOrder).

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Entity;
class Transform;
class Collider;
class Collider2D;

class Component : public Object {
  public:
    Entity& entity() const { return *entity_; }
    const std::string& DisplayName() const override;
    Transform& transform() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  protected:
    Component() = default;

  private:
    friend class Entity;
    friend class Runtime;
    friend class GraphicRaycaster;
    // Called by the entity when the component is attached, before any hook.
    virtual void Attach(Entity& owner) { entity_ = &owner; }

    Entity* entity_ = nullptr;
    // What the interface's ray caster made of this component's type, which never changes.
    mutable unsigned char rayCastKind_ = 0;
};

class Behaviour : public Component {
  public:
    ~Behaviour() override;
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // The first step runs at once, up to the first wait. The routine ends when it returns, is
    // stopped, when this behaviour is destroyed or its entity becomes inactive; disabling the
    // behaviour alone does not stop it.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Delayed calls run in phase 5 of the first frame at least `delay` seconds of game time later, and
    // never in the frame that asked for them. They survive disabling and deactivation and die with this
    // behaviour. Without a callable, the call is the message of that name (repeating every `repeatRate`
    // seconds when positive); the name is what CancelInvoke and IsInvoking match.
    void Invoke(std::string_view method, double delay, std::function<void()> call);
    void Invoke(std::string_view method, double delay);
    void InvokeRepeating(std::string_view method, double delay, double repeatRate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking(std::string_view method) const;

    // Calls the member answering `name`; false when this behaviour answers no such message.
    virtual bool ReceiveMessage(std::string_view name, const MessageArg& arg);

  protected:
    Behaviour() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base FixedUpdate, Update and LateUpdate do nothing, and also tell the runtime that this
    // behaviour has none, so that it is not called for them again. Overrides never call them.
    virtual void Update() { skipsUpdate_ = true; }
    virtual void FixedUpdate() { skipsFixedUpdate_ = true; }
    virtual void LateUpdate() { skipsLateUpdate_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

  public:
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}

  private:
    friend class Runtime;
    friend class Entity;

    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnabled_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    bool skipsUpdate_ = false;
    bool skipsFixedUpdate_ = false;
    bool skipsLateUpdate_ = false;
    // Where this behaviour sits in each of the runtime's per-hook lists.
    std::size_t slots_[4] = {};
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

}  // namespace engine

// The query templates above are defined with the entity they search.
#include "engine/core/Entity.h"
