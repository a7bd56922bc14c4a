#pragma once
// The reactions that give and take items: a found item goes through the item-collected screen
// (it enters the inventory once the player confirms), a lost one leaves the inventory at once.

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "game/gameplay/Item.h"
#include "game/gameplay/Reaction.h"

namespace Tarvix::Lumora {

class GetItem : public Reaction {
  public:
    engine::Ref<Item> item;

    void SpecificInit() override;
    void SpecificInit(engine::Entity& data) override;
    void ImmediateReaction(engine::Behaviour& caller) override;
};

// Removes `_item` from the inventory; without a configured item, the item just dropped on the
// caller's interactable (taken anew at every activation, so each drop consumes its own item).
class LostItem : public Reaction {
  public:
    engine::Ref<Item> _item;

    void SpecificInit() override;
    void SpecificInit(engine::Entity& data) override;
    void ImmediateReaction(engine::Behaviour& caller) override;
};

}  // namespace Tarvix::Lumora
