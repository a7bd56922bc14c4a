#pragma once
// The reactions that act on the AR front: the camera torch, and leaving a tracked place for the
// bedroom scene while reporting the last recognised target as lost.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "game/gameplay/Reaction.h"

// Switches the camera torch through the tracking manager of the game scene.
class FlashlightToggle : public Tarvix::Lumora::Reaction {
  public:
    void SpecificInit() override;
    void SpecificInit(engine::Entity& data) override;
    void ImmediateReaction(engine::Behaviour& caller) override;
};

namespace Tarvix::Lumora {

// Makes "Orlith - Bedroom" the active scene, then reports the last recognised target as lost, so
// that its content is put away as when the marker leaves the camera.
class SceneChange : public Reaction {
  public:
    static constexpr const char* kBedroomScene = "Orlith - Bedroom";

    void SpecificInit() override;
    void SpecificInit(engine::Entity& data) override;
    void ImmediateReaction(engine::Behaviour& caller) override;
};

}  // namespace Tarvix::Lumora
