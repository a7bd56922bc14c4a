/*
 * Awake finds the renderer and sets the material once; after that the language event, heard only
 * while enabled, calls UpdateMaterial. Awake calls that same handler directly, so both ways pass
 * the same checks.
 */
#include "game/localisation/LocalizedMaterialWrapper.h"

#include "engine/log/Debug.h"

void LocalizedMaterialWrapper::Awake() {
    // Must come before UpdateMaterial, which only warns and returns while there is no renderer.
    _renderer = GetComponent<engine::Renderer>();
    if (LocalizationManager* manager = LocalizationManager::Instance()) {
        UpdateMaterial(*manager, manager->CurrentGameLang());
    } else {
        engine::Debug::LogWarning(
            "[LocalizedMaterialWrapper] No localization manager: " + entity().name + " keeps its material.",
            this);
    }
}

void LocalizedMaterialWrapper::OnEnable() {
    _subscribed = LocalizationManager::Instance();
    if (_subscribed) {
        _subscribed->OnLanguageChanged.Add(this, &LocalizedMaterialWrapper::UpdateMaterial);
    }
}

void LocalizedMaterialWrapper::OnDisable() {
    if (_subscribed) {
        // Removed from the manager that was joined in OnEnable, even if Instance() gives another
        // one by now.
        _subscribed->OnLanguageChanged.Remove(this, &LocalizedMaterialWrapper::UpdateMaterial);
    }
    _subscribed.Reset();
}

void LocalizedMaterialWrapper::UpdateMaterial(LocalizationManager& manager, Lang /*locale*/) {
    if (!_renderer || !_material) {
        engine::Debug::LogWarning(
            "[LocalizedMaterialWrapper] No renderer or materials on " + entity().name + ".", this);
        return;
    }
    _renderer->SetMaterial(_material->GetData(manager.CurrentGameLang()));
}
