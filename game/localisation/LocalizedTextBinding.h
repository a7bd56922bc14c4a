#pragma once
// What both localized text components do with their label: the authored text is the key, replaced
// by its translation when enabled and again at every change of language. A component names the
// label it drives, what it records of it, its blank-key test after a change and its best-fit switch.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/localisation/LangEnum.h"
#include "game/localisation/LocalizationIDKey.h"

namespace Tarvix::Lumora::Tools::Localisation {

class LocalizationManager;

template <class Label>
class LocalizedTextBinding : public engine::Behaviour {
  public:
    using FontSize = decltype(Label::fontSize);

    static constexpr const char* MISSING_TRANSLATION = detail::kMissingTranslation;
    static constexpr const char* DEBUG_PREFIX = detail::kLocalisationIdPrefix;

    // Apply best-fit sizing after each translation.
    bool _useResizeOnLangChanged = false;

    void init();
    void UpdateTranslation();
    // Called by whoever has just written a new key into the label.
    void TextChange();
    void ResizeTextToBestFit();
    void NewLanguageManager_OnLanguageChanged(LocalizationManager& manager, Lang lang);

    const std::string& Key() const { return _key; }
    bool IsInitialized() const { return _isInitialized; }
    bool IsValidKey() const { return _isValidKey; }
    FontSize DefaultFontSize() const { return _defaultFontSize; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Records the label's settings found at initialisation, besides its font size.
    virtual void RecordDefaults(const Label& /*label*/) {}
    // Whether content that TextChange reads (markers off) counts as no key.
    virtual bool HasNoKeyAfterChange(std::string_view content) const = 0;
    virtual void SetBestFit(Label& label, bool on) = 0;
    virtual void SetBestFitMaximum(Label& label, FontSize size) = 0;

  private:
    FontSize _defaultFontSize = 0;
    bool _isInitialized = false;
    bool _isValidKey = false;
    std::string _key;
    engine::Ref<Label> _label;
    engine::Ref<LocalizationManager> _localisationManager;
};

}  // namespace Tarvix::Lumora::Tools::Localisation
