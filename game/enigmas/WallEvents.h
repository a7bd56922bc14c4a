#pragma once
// Switches the brick wall puzzle on, the first time the wall is shown after the mirror event.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/enigmas/BrickWallEnigma.h"

class WallEvents : public engine::Behaviour {
  public:
    engine::Ref<Tarvix::Lumora::BrickWallEnigma> _wallEnigma;

  protected:
    void OnEnable() override;
};
