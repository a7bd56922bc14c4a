#include "game/localisation/LocalizationID.h"

#include <optional>
#include <string>

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"
#include "game/localisation/LocalizationIDKey.h"
#include "game/localisation/LocalizationManager.h"

namespace Tarvix::Lumora::Tools::Localisation {

void LocalizationID::Awake() {
    init();
}

void LocalizationID::init() {
    engine::Text* found = GetComponent<engine::Text>();
    _text = found;
    if (found != nullptr) {
        _defaultFont = found->font;
        _defaultLineSpacing = found->lineSpacing;
        _defaultFontSize = found->fontSize;
        _defaultAlignment = found->alignment;
        _key = found->text;
    }
    _localisationManager = LocalizationManager::Instance();
    if (!_text || !_localisationManager) {
        engine::Debug::LogError(
            std::string(DEBUG_PREFIX) + " Couldn't initialize localizationID component for game object " +
                entity().name + ". Missig reference for text or localization manager components.",
            this);
        _isInitialized = false;
        return;
    }
    _isInitialized = true;
    if (_localisationManager->UseMarkerForID()) {
        const char16_t marker = _localisationManager->Marker();
        if (!detail::StartsWithCodePoint(_key, marker)) {
            engine::Debug::LogWarning(DEBUG_PREFIX + _key + ": does not start with the right key marker",
                                      this);
            return;
        }
        _key = detail::KeyAfterMarker(_key, marker);
    } else if (detail::IsNullOrWhiteSpace(_key)) {
        engine::Debug::LogError(DEBUG_PREFIX + entity().name + " has no key id", this);
        return;
    }
    _isValidKey = true;
}

void LocalizationID::OnEnable() {
    UpdateTranslation();
    if (_isInitialized && _localisationManager) {
        _localisationManager->OnLanguageChanged.Add(this,
                                                    &LocalizationID::NewLanguageManager_OnLanguageChanged);
    }
}

void LocalizationID::OnDisable() {
    if (_localisationManager) {
        _localisationManager->OnLanguageChanged.Remove(this,
                                                       &LocalizationID::NewLanguageManager_OnLanguageChanged);
    }
}

void LocalizationID::UpdateTranslation() {
    if (!_isInitialized) {
        engine::Debug::LogError(
            std::string(DEBUG_PREFIX) + " Trying to update translation on an unitialized component.", this);
    }
    if (!_isValidKey) {
        engine::Debug::LogError(std::string(DEBUG_PREFIX) + "Trying to update translation on an invalid key",
                                this);
    }
    const std::optional<std::string> translation =
        detail::LookUpTranslation(_localisationManager.Get(), _key);
    if (translation && !_text) {
        _text = GetComponent<engine::Text>();
    }
    if (engine::Text* shown = _text.Get()) {
        shown->text = translation ? *translation : detail::MissingTranslation(_key);
    }
    if (_useResizeOnLangChanged) {
        ResizeTextToBestFit();
    }
}

void LocalizationID::ResizeTextToBestFit() {
    engine::Text* shown = _text.Get();
    if (shown == nullptr) {
        return;
    }
    shown->resizeTextForBestFit = _useResizeOnLangChanged;
    if (shown->fontSize >= _defaultFontSize) {
        shown->resizeTextMaxSize = _defaultFontSize;
    }
}

void LocalizationID::NewLanguageManager_OnLanguageChanged(LocalizationManager& /*manager*/, Lang /*lang*/) {
    UpdateTranslation();
    engine::Debug::Log("[LocalizationID] Update translation for " + _key, this);
}

void LocalizationID::TextChange() {
    if (!_isInitialized) {
        init();
    }
    if (const engine::Text* written = _text.Get()) {
        _key = written->text;
    }
    // Without a manager there is no marker setting to follow: the key is read as without markers.
    if (_localisationManager && _localisationManager->UseMarkerForID()) {
        const char16_t marker = _localisationManager->Marker();
        if (!detail::StartsWithCodePoint(_key, marker)) {
            engine::Debug::LogWarning(DEBUG_PREFIX + _key + ": does not start with the right key marker",
                                      this);
        }
        _key = detail::KeyAfterMarker(_key, marker);
    } else if (_key.empty() || _key == " ") {
        engine::Debug::LogError(DEBUG_PREFIX + entity().name + " has no key id", this);
    }
    _isValidKey = true;
    UpdateTranslation();
}

}  // namespace Tarvix::Lumora::Tools::Localisation
