#pragma once
// Makes the letters of the inventory screen glow while the Haunted trapdoor content is shown.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ui/InventoryScreen.h"

class HauntedTrapdoorLettersHighlighter : public engine::Behaviour {
  public:
    engine::Ref<InventoryScreen> _inventoryScreen;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};
