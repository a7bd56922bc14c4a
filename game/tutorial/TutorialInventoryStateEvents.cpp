/*
 * Slot index 0 is lit on every enable; without an inventory reference nothing happens.
 */
#include "game/tutorial/TutorialInventoryStateEvents.h"

void TutorialInventoryStateEvents::OnEnable() {
    if (InventoryScreen* inventory = _inventory.Get()) {
        inventory->EnlightSlotAtIndex(0, true);
    }
}
