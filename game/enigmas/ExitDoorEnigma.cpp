/*
 * Ends the scenario once every letter slot is lit. A slot's activation leads to CheckSolution,
 * which counts the lit slots and starts the inherited cool-down; its end calls Resolve.
 */
#include "game/enigmas/ExitDoorEnigma.h"

#include "engine/log/Debug.h"
#include "game/core/GameManager.h"

std::size_t CountActiveSlots(const std::vector<engine::Ref<LetterSlot>>& slots) {
    std::size_t lit = 0;
    for (const auto& slot : slots) {
        if (slot && slot->IsActive()) {
            ++lit;
        }
    }
    return lit;
}

void ExitDoorEnigma::OnEnable() {
    HauntedEnigma::OnEnable();
    // The event belongs to the LetterSlot class, not to one slot, so activations of slots outside
    // `_letterSlots` also trigger a check.
    LetterSlot::OnActivate.Add(this, &ExitDoorEnigma::CheckSolution);
}

void ExitDoorEnigma::OnDisable() {
    HauntedEnigma::OnDisable();
    LetterSlot::OnActivate.Remove(this, &ExitDoorEnigma::CheckSolution);
}

void ExitDoorEnigma::CheckSolution() {
    const std::size_t lit = CountActiveSlots(_letterSlots);
    engine::Debug::Log("Check", this);
    // An empty reference counts as unlit but still adds to the size: three lit slots and one empty
    // entry give 3 against 4, and the door stays shut.
    if (lit == _letterSlots.size()) {
        StartRoutine(ResolveCooldownCoroutine());
    }
}

void ExitDoorEnigma::Resolve() {
    if (!isStandedBy) {
        isResolved = true;
    }
    // QuitEnigma hides nothing during the stand-by; the cool-down clears isStandedBy before it
    // calls Resolve.
    QuitEnigma();
    engine::Debug::Log("Resolved", this);
    if (GameManager* game = GameManager::Instance()) {
        game->End(true);
    }
}
