/*
 * Records pointer and selection callbacks as three flags and derives the selection state from them
 * on request, so there is no stored state to keep in step. A left press on an interactable control
 * also selects it.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Entity.h"
#include "engine/ui/EventSystem.h"

namespace engine {

void Selectable::Select() {
    if (EventSystem* events = EventSystem::current()) {
        events->SetSelectedEntity(&entity());
        return;
    }
    BaseEventData data;
    OnSelect(data);
}

// The first match wins: a control that is pressed, selected and hovered reads Pressed, and one
// that is not interactable reads Disabled whatever its flags.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (pointerDown_) {
        return SelectionState::Pressed;
    }
    if (selected_) {
        return SelectionState::Selected;
    }
    return pointerInside_ ? SelectionState::Highlighted : SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != InputButton::Left) {
        return;
    }
    if (IsInteractable()) {
        Select();
    }
    // Set even when the control is not interactable, so the flag follows the button alone.
    pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left) {
        pointerDown_ = false;
    }
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
}
void Selectable::OnSelect(BaseEventData&) {
    selected_ = true;
}
void Selectable::OnDeselect(BaseEventData&) {
    selected_ = false;
}

void Selectable::OnDisable() {
    // Without this, a control disabled in mid-press would still count as pressed when enabled
    // again.
    pointerInside_ = false;
    pointerDown_ = false;
}

}  // namespace engine
