#pragma once
// In a game, the Escape key opens the quit pop-up, unless a puzzle is open.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/gameplay/FlagsManager.h"
#include "game/ui/QuitPopUp.h"

class InputManagerGame : public engine::Behaviour {
  public:
    engine::Ref<QuitPopUp> _quitPopup;
    engine::Ref<Tarvix::Lumora::FlagsManager> _flagsManager;

  protected:
    void Update() override;
};
