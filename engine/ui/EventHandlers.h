/*
 * Declares one abstract class per event, each with a single callback and the hook name that
 * ExecuteEvents hands to its guarded call. Handlers are found by dynamic_cast on an entity's
 * components, so a behaviour takes part just by deriving from the class. Pointer callbacks get the
 * event system's own record of the pointer by reference, so what a handler changes there is seen
 * by the steps that follow.
 */
#pragma once
// The interfaces a behaviour implements to receive pointer and selection events. An event goes to
// the first entity, from the target up through its parents, with an enabled handler for it, and
// there to every enabled behaviour that handles it.

#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerEnterHandler {
  public:
    static constexpr const char* kHook = "OnPointerEnter";
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
  public:
    static constexpr const char* kHook = "OnPointerExit";
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

class IPointerDownHandler {
  public:
    static constexpr const char* kHook = "OnPointerDown";
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

// Goes to the entity recorded at the press, even when the pointer is released somewhere else.
class IPointerUpHandler {
  public:
    static constexpr const char* kHook = "OnPointerUp";
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
  public:
    static constexpr const char* kHook = "OnPointerClick";
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

// The receiver is looked up through IDragHandler, so an entity that has this class but no
// IDragHandler gets no call.
class IBeginDragHandler {
  public:
    static constexpr const char* kHook = "OnBeginDrag";
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
  public:
    static constexpr const char* kHook = "OnDrag";
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
  public:
    static constexpr const char* kHook = "OnEndDrag";
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

// Sent up from the release target, before the dragged entity gets its end drag.
class IDropHandler {
  public:
    static constexpr const char* kHook = "OnDrop";
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& eventData) = 0;
};

// A press also looks for this class: pressing the selected entity or a child without a select
// handler of its own keeps the selection.
class ISelectHandler {
  public:
    static constexpr const char* kHook = "OnSelect";
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& eventData) = 0;
};

class IDeselectHandler {
  public:
    static constexpr const char* kHook = "OnDeselect";
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};

}  // namespace engine
