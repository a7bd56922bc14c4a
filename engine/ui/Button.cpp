/*
 * Press checks the state itself, so left clicks and calls from code pass the same conditions.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == InputButton::Left) {
        Press();
    }
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    onClick.InvokeGuarded("Button.onClick");
}

}  // namespace engine
