/*
 * Logs each activation, then hands this object to the matching interaction if one is assigned.
 */
#include "game/gameplay/Interactable.h"

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"

namespace Tarvix::Lumora {

void Interactable::Activate() {
    engine::Debug::Log(entity().name + " Click Activation !", &entity());
    if (Interaction* interaction = _clickInteraction.Get()) {
        interaction->Activate(*this);
    }
}

void Interactable::Activate(Item& item) {
    engine::Debug::Log(entity().name + " Drag Activation with " + item.name + "!", &entity());
    // Stored before the interaction runs, so that its reactions can already read ItemUsed() on the
    // caller they receive.
    _itemUsed = &item;
    if (Interaction* interaction = _dragInteraction.Get()) {
        interaction->Activate(*this);
    }
}

}  // namespace Tarvix::Lumora
