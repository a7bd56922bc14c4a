/*
 * Takes the text authored in a label as a lookup key and writes the translation over it. The key
 * has to be read by init() before the first UpdateTranslation, since that overwrites the label;
 * afterwards _key is what later translations work from. OnEnable translates and then subscribes, a
 * change of language translates again, and TextChange takes over a key newly written into the
 * label.
 */
#include "game/localisation/LocalizedTextBinding.h"

#include <optional>
#include <string>

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"
#include "engine/render/RichTextLabel.h"
#include "engine/ui/Text.h"
#include "game/localisation/LocalizationManager.h"

namespace Tarvix::Lumora::Tools::Localisation {

template <class Label>
void LocalizedTextBinding<Label>::Awake() {
    init();
}

template <class Label>
void LocalizedTextBinding<Label>::init() {
    Label* found = GetComponent<Label>();
    _label = found;
    if (found != nullptr) {
        // Recorded before any best-fit sizing, as the reference ResizeTextToBestFit compares with.
        _defaultFontSize = found->fontSize;
        RecordDefaults(*found);
        _key = found->text;
    }
    _localisationManager = LocalizationManager::Instance();
    if (!_label || !_localisationManager) {
        engine::Debug::LogError(
            std::string(DEBUG_PREFIX) + " Couldn't initialize localizationID component for game object " +
                entity().name + ". Missig reference for text or localization manager components.",
            this);
        _isInitialized = false;
        return;
    }
    // A label and a manager are enough to count as initialised; the key is judged separately
    // below. A component whose key is rejected therefore still subscribes in OnEnable, and
    // TextChange can give it a key later.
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

template <class Label>
void LocalizedTextBinding<Label>::OnEnable() {
    UpdateTranslation();
    if (_isInitialized && _localisationManager) {
        _localisationManager->OnLanguageChanged.Add(
            this, &LocalizedTextBinding::NewLanguageManager_OnLanguageChanged);
    }
}

template <class Label>
void LocalizedTextBinding<Label>::OnDisable() {
    if (_localisationManager) {
        _localisationManager->OnLanguageChanged.Remove(
            this, &LocalizedTextBinding::NewLanguageManager_OnLanguageChanged);
    }
}

template <class Label>
void LocalizedTextBinding<Label>::UpdateTranslation() {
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
    // The label is searched for again only when there is a translation to put into it.
    if (translation && !_label) {
        _label = GetComponent<Label>();
    }
    if (Label* shown = _label.Get()) {
        // Without a translation the label shows what MissingTranslation makes of the key instead
        // of keeping its previous text.
        shown->text = translation ? *translation : detail::MissingTranslation(_key);
    }
    if (_useResizeOnLangChanged) {
        ResizeTextToBestFit();
    }
}

template <class Label>
void LocalizedTextBinding<Label>::ResizeTextToBestFit() {
    Label* shown = _label.Get();
    if (shown == nullptr) {
        return;
    }
    SetBestFit(*shown, _useResizeOnLangChanged);
    // The maximum is set only when the current size has reached the recorded one: with 30
    // recorded, a current size of 30 or 36 sets the maximum to 30, while 24 leaves the maximum as
    // it is.
    if (shown->fontSize >= _defaultFontSize) {
        SetBestFitMaximum(*shown, _defaultFontSize);
    }
}

template <class Label>
void LocalizedTextBinding<Label>::NewLanguageManager_OnLanguageChanged(LocalizationManager& /*manager*/,
                                                                       Lang /*lang*/) {
    UpdateTranslation();
    engine::Debug::Log("[LocalizationID] Update translation for " + _key, this);
}

template <class Label>
void LocalizedTextBinding<Label>::TextChange() {
    // Gives a component another try when its first initialisation failed, for example because no
    // manager existed at Awake.
    if (!_isInitialized) {
        init();
    }
    // Read again even if init() has just run: init() may already have cut the marker from _key,
    // and the marker test below needs the label's full text.
    if (const Label* written = _label.Get()) {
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
    } else if (HasNoKeyAfterChange(_key)) {
        engine::Debug::LogError(DEBUG_PREFIX + entity().name + " has no key id", this);
    }
    _isValidKey = true;
    UpdateTranslation();
}

// The member functions are defined in this source file, so the label types in use are instantiated
// here. A further label type needs its own line, or its users will not link.
template class LocalizedTextBinding<engine::Text>;
template class LocalizedTextBinding<engine::RichTextLabel>;

}  // namespace Tarvix::Lumora::Tools::Localisation
