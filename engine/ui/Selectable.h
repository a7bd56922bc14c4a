#pragma once
// The base of the interface controls the pointer presses and the event system selects: whether
// it is interactable, and the state its look follows (pressed, highlighted, selected).

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    enum class SelectionState : int { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    // The graphic whose look follows the state.
    Ref<Graphic> targetGraphic;

    virtual bool IsInteractable() const { return interactable; }
    // Makes it the event system's selection (without an event system it is told directly).
    void Select();
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    bool hasSelection() const { return selected_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

  protected:
    void OnDisable() override;

  private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;
};

}  // namespace engine
