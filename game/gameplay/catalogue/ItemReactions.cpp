/*
 * Reaches both the item-collected screen and the inventory through the UI manager, so without one
 * neither reaction does anything. GetItem only passes its item on, whereas LostItem first settles
 * which item is meant. Their initialisation hooks are empty.
 */
#include "game/gameplay/catalogue/ItemReactions.h"

#include "engine/log/Debug.h"
#include "game/gameplay/Interactable.h"
#include "game/gameplay/Inventory.h"
#include "game/ui/UiManager.h"

namespace Tarvix::Lumora {

void GetItem::SpecificInit() {}

void GetItem::SpecificInit(engine::Entity&) {}

void GetItem::ImmediateReaction(engine::Behaviour&) {
    if (UiManager* ui = UiManager::Instance()) {
        ui->DisplayItemCollectedScreen(item.Get());
    }
}

void LostItem::SpecificInit() {}

void LostItem::SpecificInit(engine::Entity&) {}

void LostItem::ImmediateReaction(engine::Behaviour& caller) {
    const UiManager* ui = UiManager::Instance();
    ::Inventory* inventory = ui != nullptr ? ui->Inventory() : nullptr;
    if (inventory == nullptr) {
        return;
    }
    Item* lost = _item.Get();
    if (lost == nullptr) {
        const Interactable* interactable = caller.GetComponent<Interactable>();
        lost = interactable != nullptr ? interactable->ItemUsed() : nullptr;
    }
    // Still null here when no item is configured and the caller has no interactable or no item was
    // dropped on it; RemoveItem is then called with null.
    inventory->RemoveItem(lost);
    engine::Debug::Log("LostItem");
}

}  // namespace Tarvix::Lumora
