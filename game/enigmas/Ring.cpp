/*
 * Hands the ring's number to the RingSlot on its direct parent.
 */
#include "game/enigmas/Ring.h"

#include "engine/core/Entity.h"
#include "engine/core/Transform.h"
#include "game/enigmas/RingSlot.h"

namespace Tarvix::Lumora {

void Ring::CheckPosition() {
    engine::Transform* parent = transform().parent();
    RingSlot* slot = parent != nullptr ? parent->entity().GetComponent<RingSlot>() : nullptr;
    if (slot == nullptr) {
        return;
    }
    // Written before the event, so that listeners comparing ActualNumber with SoluceNumber see the
    // new ring.
    slot->_actualNumber = _ringNumber;
    slot->CheckResolutionEvent.Invoke();
}

}  // namespace Tarvix::Lumora
