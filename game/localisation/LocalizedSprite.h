#pragma once
// Pictures by language on an interface image: LocalizedSprite from one per-language set,
// PlatformLocalizedSprite from the set of the platform (iOS, or Android for every other). The
// image takes the current language's sprite when enabled and at every change of language while
// enabled, so that a picture on screen switches with the texts around it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/localisation/LocalizationManager.h"
#include "game/localisation/LocalizedData.h"

// What both share: the image, and following the language while enabled.
class LocalizedImage : public engine::Behaviour {
  public:
    using LocalizationManager = Tarvix::Lumora::Tools::Localisation::LocalizationManager;
    using Lang = Tarvix::Lumora::Tools::Localisation::Lang;

    engine::Ref<engine::Image> _target;

    void OnLocaleChanged(LocalizationManager& manager, Lang locale);

  protected:
    void OnEnable() override;
    void OnDisable() override;
    // The set the sprite is read from.
    virtual Tarvix::Lumora::Tools::Localisation::Data::LocalizedSpriteData* SpriteData() const = 0;

  private:
    void UpdateSprite();

    engine::Ref<LocalizationManager> _subscribed;
};

class LocalizedSprite : public LocalizedImage {
  public:
    engine::Ref<Tarvix::Lumora::Tools::Localisation::Data::LocalizedSpriteData> _spriteData;

  protected:
    Tarvix::Lumora::Tools::Localisation::Data::LocalizedSpriteData* SpriteData() const override {
        return _spriteData.Get();
    }
};

class PlatformLocalizedSprite : public LocalizedImage {
  public:
    engine::Ref<Tarvix::Lumora::Tools::Localisation::Data::LocalizedSpriteData> _androidData;
    engine::Ref<Tarvix::Lumora::Tools::Localisation::Data::LocalizedSpriteData> _iosData;

  protected:
    Tarvix::Lumora::Tools::Localisation::Data::LocalizedSpriteData* SpriteData() const override;
};
