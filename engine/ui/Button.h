#pragma once
// A push button: a click on it raises onClick while it is interactable and active and enabled.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
  public:
    EventList<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // A press from code: raises onClick under the same conditions as a click.
    void Press();
};

}  // namespace engine
