/*
 * The base class follows the language, and its subclasses only say which sprite set to read.
 * Enabling subscribes and then updates, and a change of language goes through the same
 * UpdateSprite. The set is asked for at each update and not kept, so a reassigned one counts from
 * the next update on.
 */
#include "game/localisation/LocalizedSprite.h"

#include "engine/log/Debug.h"
#include "engine/platform/Application.h"

using Tarvix::Lumora::Tools::Localisation::Data::LocalizedSpriteData;

void LocalizedImage::OnEnable() {
    _subscribed = LocalizationManager::Instance();
    if (_subscribed) {
        _subscribed->OnLanguageChanged.Add(this, &LocalizedImage::OnLocaleChanged);
    }
    // Runs without a manager too; UpdateSprite then logs the warning.
    UpdateSprite();
}

void LocalizedImage::OnDisable() {
    if (_subscribed) {
        _subscribed->OnLanguageChanged.Remove(this, &LocalizedImage::OnLocaleChanged);
    }
    _subscribed.Reset();
}

void LocalizedImage::OnLocaleChanged(LocalizationManager& /*manager*/, Lang /*locale*/) {
    UpdateSprite();
}

void LocalizedImage::UpdateSprite() {
    const LocalizedSpriteData* data = SpriteData();
    const LocalizationManager* manager = LocalizationManager::Instance();
    if (!_target || data == nullptr || manager == nullptr) {
        engine::Debug::LogWarning("[LocalizedSprite] No image, sprites or localization manager on " +
                                      entity().name + ": the picture is left as it is.",
                                  this);
        return;
    }
    // Whatever the set holds is assigned, including a null sprite for a language left unfilled.
    _target->sprite = data->GetData(manager->CurrentGameLang());
}

LocalizedSpriteData* PlatformLocalizedSprite::SpriteData() const {
    return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer ? _iosData.Get()
                                                                                    : _androidData.Get();
}
