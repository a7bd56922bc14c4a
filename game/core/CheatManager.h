#pragma once
// The debug cheat canvas and the container of its buttons, as the scene wires them. It does nothing
// itself: whether a scene carries the cheats is the scene's own choice.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"

class CheatManager : public engine::Behaviour {
  public:
    engine::Ref<engine::Entity> _cheatCanvas;
    engine::Ref<engine::Entity> _buttonContainer;
};
