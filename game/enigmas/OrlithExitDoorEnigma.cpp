/*
 * Lights the door's slots from the letters in the inventory and ends the game with success once
 * all are lit. Showing the door pairs letters with slots by name; CheckSolution runs on the slots'
 * shared event and counts the lit ones. A full count starts the base's cooldown routine, and
 * Resolve quits the enigma and ends the game.
 */
#include "game/enigmas/OrlithExitDoorEnigma.h"

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"
#include "game/core/GameManager.h"
#include "game/enigmas/ExitDoorEnigma.h"
#include "game/enigmas/LetterNames.h"
#include "game/ui/UiManager.h"

void OrlithExitDoorEnigma::Awake() {
    HauntedEnigma::Awake();
    LetterSlot::OnActivate.Add(this, &OrlithExitDoorEnigma::CheckSolution);
}

void OrlithExitDoorEnigma::OnDestroy() {
    // OnActivate belongs to the LetterSlot class, not to one slot, so a listener left in it would
    // outlive this door.
    LetterSlot::OnActivate.Remove(this, &OrlithExitDoorEnigma::CheckSolution);
}

void OrlithExitDoorEnigma::OnEnable() {
    HauntedEnigma::OnEnable();
    UiManager* ui = UiManager::Instance();
    ::Inventory* inventory = ui != nullptr ? ui->Inventory() : nullptr;
    if (inventory == nullptr) {
        return;
    }
    const std::vector<engine::Ref<Tarvix::Lumora::Item>> letters = inventory->Letters();
    for (const auto& letter : letters) {
        if (!letter) {
            continue;
        }
        // With the default prefixes, "LetterB" and "LetterSlotB" both reduce to "B"; the first
        // slot with that key is lit.
        const std::string key = Tarvix::Lumora::RemoveEvery(letter->itemName, _lettersPrefix);
        for (const auto& slot : _letterSlots) {
            if (slot && Tarvix::Lumora::RemoveEvery(slot->entity().name, _slotsPrefix) == key) {
                slot->Activate(true);
                break;
            }
        }
    }
}

void OrlithExitDoorEnigma::CheckSolution() {
    const std::size_t lit = CountActiveSlots(_letterSlots);
    engine::Debug::Log("Check", this);
    if (lit == _letterSlots.size()) {
        StartRoutine(ResolveCooldownCoroutine());
    }
}

void OrlithExitDoorEnigma::Resolve() {
    if (!isStandedBy) {
        isResolved = true;
    }
    QuitEnigma();
    engine::Debug::Log("Resolved", this);
    if (GameManager* game = GameManager::Instance()) {
        game->End(true);
    }
}
