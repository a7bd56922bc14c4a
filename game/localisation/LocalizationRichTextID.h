#pragma once
// Shows a text of the table on the entity's rich-text label (the kind placed in the 3D scene): the
// authored text is the key, replaced by its translation when enabled and at every change of language.

#include <string>

#include "engine/core/Component.h"
#include "engine/render/RichTextLabel.h"
#include "game/localisation/LangEnum.h"
#include "game/localisation/LocalizationIDKey.h"

namespace Tarvix::Lumora::Tools::Localisation {

class LocalizationManager;

class LocalizationRichTextID : public engine::Behaviour {
  public:
    static constexpr const char* MISSING_TRANSLATION = detail::kMissingTranslation;
    static constexpr const char* DEBUG_PREFIX = detail::kLocalisationIdPrefix;

    // Switch automatic sizing on after each translation.
    bool _useResizeOnLangChanged = false;

    void init();
    void UpdateTranslation();
    void TextChange();
    void ResizeTextToBestFit();
    void NewLanguageManager_OnLanguageChanged(LocalizationManager& manager, Lang lang);

    const std::string& Key() const { return _key; }
    bool IsInitialized() const { return _isInitialized; }
    bool IsValidKey() const { return _isValidKey; }
    float DefaultFontSize() const { return _defaultFontSize; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    float _defaultFontSize = 0;
    bool _isInitialized = false;
    bool _isValidKey = false;
    std::string _key;
    engine::Ref<engine::RichTextLabel> _label;
    engine::Ref<LocalizationManager> _localisationManager;
};

}  // namespace Tarvix::Lumora::Tools::Localisation
