#pragma once
// Shows a text of the table on the entity's interface text: the authored text is the key, replaced
// by its translation when enabled and again at every change of language.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Font.h"
#include "engine/ui/Text.h"
#include "game/localisation/LangEnum.h"
#include "game/localisation/LocalizationIDKey.h"

namespace Tarvix::Lumora::Tools::Localisation {

class LocalizationManager;

class LocalizationID : public engine::Behaviour {
  public:
    static constexpr const char* MISSING_TRANSLATION = detail::kMissingTranslation;
    static constexpr const char* DEBUG_PREFIX = detail::kLocalisationIdPrefix;

    // Apply best-fit sizing after each translation.
    bool _useResizeOnLangChanged = false;
    // Configured data that nothing reads.
    std::vector<std::string> _params;

    void init();
    void UpdateTranslation();
    // Called by whoever has just written a new key into the text.
    void TextChange();
    void ResizeTextToBestFit();
    void NewLanguageManager_OnLanguageChanged(LocalizationManager& manager, Lang lang);

    const std::string& Key() const { return _key; }
    bool IsInitialized() const { return _isInitialized; }
    bool IsValidKey() const { return _isValidKey; }
    std::int32_t DefaultFontSize() const { return _defaultFontSize; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::TextAnchor _defaultAlignment = engine::TextAnchor::UpperLeft;
    engine::Ref<engine::Font> _defaultFont;
    std::int32_t _defaultFontSize = 0;
    float _defaultLineSpacing = 1;
    bool _isInitialized = false;
    bool _isValidKey = false;
    std::string _key;
    engine::Ref<engine::Text> _text;
    engine::Ref<LocalizationManager> _localisationManager;
};

}  // namespace Tarvix::Lumora::Tools::Localisation
