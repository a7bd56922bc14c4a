#pragma once
// Lights the first inventory slot when its tutorial state is played.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ui/InventoryScreen.h"

class TutorialInventoryStateEvents : public engine::Behaviour {
  public:
    engine::Ref<InventoryScreen> _inventory;

  protected:
    void OnEnable() override;
};
