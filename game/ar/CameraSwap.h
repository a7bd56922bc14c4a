#pragma once
// Adds cameras to the overlay stack of the AR camera's frame renderer, keeping that stack's top-most
// overlay on top, and cycles through them one at a time (bound to interface buttons).

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"

namespace Tarvix::Lumora {

class CameraSwap : public engine::Behaviour {
  public:
    // Configured: entities that each hold a camera.
    std::vector<engine::Ref<engine::Entity>> _cameras;
    int actualCamera = 0;

    void NextCamera();
    void PreviousCamera();

  protected:
    void Start() override;

  private:
    void SwitchTo(int index);
};

}  // namespace Tarvix::Lumora
