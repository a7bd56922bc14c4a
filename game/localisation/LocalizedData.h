#pragma once
// Values that follow the language without being texts of the table: one value per language in a
// data asset, read with GetData(LocalizationManager::Instance()->CurrentGameLang()) when needed.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "game/localisation/FontData.h"
#include "game/localisation/LangEnum.h"

namespace Tarvix::Lumora::Tools::Localisation::Data {

template <class T>
class LocalizedData : public engine::Asset {
  public:
    T _fr{};
    T _en{};
    T _de{};
    T _it{};
    T _ko{};
    T _jp{};
    T _es{};
    T _cn{};

    // The value of that language; the empty value of T for anything outside the eight.
    virtual T GetData(Lang locale) const {
        switch (locale) {
            case Lang::en:
                return _en;
            case Lang::de:
                return _de;
            case Lang::fr:
                return _fr;
            case Lang::it:
                return _it;
            case Lang::ko:
                return _ko;
            case Lang::jp:
                return _jp;
            case Lang::es:
                return _es;
            case Lang::cn:
                return _cn;
        }
        return T{};
    }
};

class LocalizedAudioClip : public LocalizedData<engine::AudioClip*> {};
class LocalizedCharData : public LocalizedData<char16_t> {};
class LocalizedFontData : public LocalizedData<FontData> {};
class LocalizedMaterial : public LocalizedData<engine::Material*> {};
class LocalizedSpriteData : public LocalizedData<engine::Sprite*> {};
class LocalizedStringData : public LocalizedData<std::string> {};
class LocalizedRichTextFontAssetData : public LocalizedData<RichTextFontAssetData> {};

class LocalizedTextListData : public LocalizedData<std::vector<std::string>> {
  public:
    // A language whose list is empty uses the English list.
    std::vector<std::string> GetData(Lang locale) const override;
};

}  // namespace Tarvix::Lumora::Tools::Localisation::Data
