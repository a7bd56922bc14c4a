/*
 * Matches the inventory's letters with scene entities by what remains of their names once the
 * prefixes are removed. OnEnable activates one particle effect and one carved letter for each
 * match, then compares counts to decide whether to open.
 */
#include "game/enigmas/LettersChecker.h"

#include "engine/animation/Animator.h"
#include "game/enigmas/LetterNames.h"
#include "game/gameplay/Inventory.h"
#include "game/ui/UiManager.h"

void LettersChecker::OnEnable() {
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
        const std::string identity = Tarvix::Lumora::RemoveEvery(letter->itemName, _lettersPrefix);
        ActivateFirstNamed(_particles, _particlesPrefix, identity);
        ActivateFirstNamed(_letters, _lettersPrefix, identity);
    }
    // Only the sizes are compared, whatever the names matched: with five particles, four letters
    // leave the mechanism as it is and five open it.
    if (letters.size() == _particles.size()) {
        IncreaseParticlesPower();
    }
}

void LettersChecker::ActivateFirstNamed(const std::vector<engine::Ref<engine::Entity>>& entities,
                                        const std::string& prefix, const std::string& identity) {
    for (const auto& entity : entities) {
        // The first match ends the search, so a later entity with the same identity is left alone.
        if (entity && Tarvix::Lumora::RemoveEvery(entity->name, prefix) == identity) {
            entity->SetActive(true);
            return;
        }
    }
}

void LettersChecker::IncreaseParticlesPower() {
    if (engine::Animator* animator = GetComponent<engine::Animator>()) {
        animator->SetBool("Open", true);
    }
}
