#pragma once
// The event system: each frame (phase 3, after the input latch) it casts the pointer (the first
// touch when there are touches, else the mouse) against the enabled canvases, front-most first,
// then against 3D colliders through the main camera's PhysicsRaycaster (without one, no 3D hits).
// The first result is the pointer's target, and pointer events go to handlers found from it:
//   enter/exit: to the entities the pointer comes over and leaves, from the target up;
//   press:      pointer down, up from the target; the entity that took it (else the click
//               handler up from the target) is the pressed entity, and the drag handler up from
//               the target the dragged one;
//   move:       while pressed, once the pointer is pixelDragThreshold pixels or more from where
//               it was pressed, begin drag, then a drag on every move (the begin's move
//               included), to the dragged entity;
//   release:    pointer up to the pressed entity; then a click when no drag began and the
//               release target's click handler is the pressed entity (released over it or a
//               child), or, after a drag, a drop up from the release target; then end drag.
// A press also ends the selection when the target does not take it. A touch that ends leaves.

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Entity;

class EventSystem : public Behaviour {
  public:
    // Presses on the same entity this close together make a double click.
    static constexpr double kDoubleClickTime = 0.3;

    // The first enabled event system, or nullptr.
    static EventSystem* current();

    int pixelDragThreshold = 10;

    Entity* currentSelectedEntity() const { return selected_.Get(); }
    // Tells the old selection it is deselected and the new one it is selected.
    void SetSelectedEntity(Entity* selected);

    // Whether the pointer of the last frame is over something a raycaster found (an interface
    // element or, with a PhysicsRaycaster, a 3D collider).
    bool IsPointerOverEntity() const;
    bool IsPointerOverEntity(int pointerId) const;
    // Interface hits first (overlay canvases, then higher sorting order, then nearer canvases,
    // front-most first within a canvas), then 3D hits nearest first.
    void RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& results);
    // The state of a pointer the system is following (the mouse is PointerEventData::kMousePointerId).
    const PointerEventData* GetPointerData(int pointerId) const;

    // One frame of pointer input; the dispatch system calls it in phase 3.
    void Process();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void ProcessPointer();
    void Press(PointerEventData& data, Entity* target);
    void Drag(PointerEventData& data);
    void Release(PointerEventData& data, Entity* target);
    void EnterAndExit(PointerEventData& data, Entity* target);
    void DeselectIfSelectionChanged(Entity* target);

    std::map<int, PointerEventData> pointers_;
    int lastPointerId_ = PointerEventData::kMousePointerId;
    std::vector<RaycastResult> results_;
    Ref<Entity> selected_;
    bool selecting_ = false;
    bool processing_ = false;
    bool dropPointers_ = false;
};

// Runs the current event system in phase 3, after the input latch and the AR SDK.
class EventSystemDispatch : public RuntimeSystem {
  public:
    int Order() const override { return 100; }
    void ProcessInput() override;
};

}  // namespace engine
