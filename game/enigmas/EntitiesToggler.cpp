/*
 * Switches a list of entities on and off together with the component, skipping empty references.
 */
#include "game/enigmas/EntitiesToggler.h"

void EntitiesToggler::OnEnable() {
    SetAll(true);
}

void EntitiesToggler::OnDisable() {
    SetAll(false);
}

void EntitiesToggler::SetAll(bool active) {
    // Walks a copy, so the loop stays valid if switching an entity changes `_entities`.
    const std::vector<engine::Ref<engine::Entity>> entities = _entities;
    for (const auto& entity : entities) {
        if (entity) {
            entity->SetActive(active);
        }
    }
}
