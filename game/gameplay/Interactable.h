#pragma once
// The base of every touchable thing: a click runs its click interaction, an item dropped on it runs
// its drop interaction with that item remembered as the item used.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/gameplay/Interaction.h"
#include "game/gameplay/Item.h"

namespace Tarvix::Lumora {

class Interactable : public engine::Behaviour {
  public:
    // Either may be empty.
    engine::Ref<Interaction> _clickInteraction;
    engine::Ref<Interaction> _dragInteraction;

    // The last item dropped here; kept until the next drop.
    Item* ItemUsed() const { return _itemUsed.Get(); }

    virtual void Activate();
    virtual void Activate(Item& item);

  protected:
    engine::Ref<Item> _itemUsed;
};

}  // namespace Tarvix::Lumora
