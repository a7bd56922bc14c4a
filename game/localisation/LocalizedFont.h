#pragma once
// Swap the font of a text by language (some languages need other glyphs): LocalizedFont on the
// entity's interface text, LocalizedRichTextFont on its rich-text label. Both apply the current
// language's font settings when enabled and again at every change of language while enabled.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/RichTextLabel.h"
#include "engine/ui/Text.h"
#include "game/localisation/LocalizationManager.h"
#include "game/localisation/LocalizedData.h"

class LocalizedFont : public engine::Behaviour {
  public:
    using LocalizationManager = Tarvix::Lumora::Tools::Localisation::LocalizationManager;
    using Lang = Tarvix::Lumora::Tools::Localisation::Lang;

    static constexpr const char* kNoFontData = "Could not get font data. Please check referenced data.";

    engine::Ref<Tarvix::Lumora::Tools::Localisation::Data::LocalizedFontData> _fontData;

    engine::Text* Target() const { return _target.Get(); }

    // The font of the current language; the style and the size only where the data enforces them.
    void UpdateFont();
    void OnLocaleChanged(LocalizationManager& manager, Lang locale);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Ref<engine::Text> _target;
    engine::Ref<LocalizationManager> _subscribed;
};

class LocalizedRichTextFont : public engine::Behaviour {
  public:
    using LocalizationManager = Tarvix::Lumora::Tools::Localisation::LocalizationManager;
    using Lang = Tarvix::Lumora::Tools::Localisation::Lang;

    engine::Ref<Tarvix::Lumora::Tools::Localisation::Data::LocalizedRichTextFontAssetData> _fontData;

    engine::RichTextLabel* Target() const { return _target.Get(); }

    // The font asset of the current language; the style flags and the size only where enforced.
    void UpdateFont();
    void OnLocaleChanged(LocalizationManager& manager, Lang locale);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Ref<engine::RichTextLabel> _target;
    engine::Ref<LocalizationManager> _subscribed;
};
