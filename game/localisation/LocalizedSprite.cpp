#include "game/localisation/LocalizedSprite.h"

#include "engine/log/Debug.h"
#include "engine/platform/Application.h"

using Tarvix::Lumora::Tools::Localisation::Data::LocalizedSpriteData;

void LocalizedSprite::OnEnable() {
    _subscribed = LocalizationManager::Instance();
    if (_subscribed) {
        _subscribed->OnLanguageChanged.Add(this, &LocalizedSprite::OnLocaleChanged);
    }
    UpdateSprite();
}

void LocalizedSprite::OnDisable() {
    if (_subscribed) {
        _subscribed->OnLanguageChanged.Remove(this, &LocalizedSprite::OnLocaleChanged);
    }
    _subscribed.Reset();
}

void LocalizedSprite::OnLocaleChanged(LocalizationManager& /*manager*/, Lang /*locale*/) {
    UpdateSprite();
}

void LocalizedSprite::UpdateSprite() {
    const LocalizedSpriteData* data = SpriteData();
    const LocalizationManager* manager = LocalizationManager::Instance();
    if (!_target || data == nullptr || manager == nullptr) {
        engine::Debug::LogWarning("[LocalizedSprite] No image, sprites or localization manager on " +
                                      entity().name + ": the picture is left as it is.",
                                  this);
        return;
    }
    _target->sprite = data->GetData(manager->CurrentGameLang());
}

LocalizedSpriteData* PlatformLocalizedSprite::SpriteData() const {
    return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer ? _iosData.Get()
                                                                                    : _androidData.Get();
}
