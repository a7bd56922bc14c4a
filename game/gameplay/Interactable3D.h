#pragma once
// A touchable 3D entity: a press on its collider, found by the event system through the main
// camera, runs its click interaction.

#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"
#include "game/gameplay/Interactable.h"

namespace Tarvix::Lumora {

class Interactable3D : public Interactable, public engine::IPointerDownHandler {
  public:
    void OnPointerDown(engine::PointerEventData& eventData) override;
};

}  // namespace Tarvix::Lumora
