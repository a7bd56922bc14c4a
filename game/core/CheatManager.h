#pragma once
// The debug cheat canvas and the container of its buttons. Cheats exist in debug builds only: in a
// release build the canvas hides itself when created and every cheat button stays inert.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"

class CheatManager : public engine::Behaviour {
  public:
#ifdef NDEBUG
    static constexpr bool CheatsAvailable = false;
#else
    static constexpr bool CheatsAvailable = true;
#endif

    engine::Ref<engine::Entity> _cheatCanvas;
    engine::Ref<engine::Entity> _buttonContainer;

  protected:
    void Awake() override;
};
