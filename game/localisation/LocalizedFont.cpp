/*
 * Two components share one flow, each for its own label type: Awake finds the label, OnEnable
 * subscribes to the language event and applies the font at once, and a change of language runs
 * UpdateFont again. The templates at the top read the settings and keep the subscription for both.
 * A missing asset, manager or font is logged as an error and a missing label as a warning; either
 * way the label stays as it was.
 */
#include "game/localisation/LocalizedFont.h"

#include <optional>

#include "engine/log/Debug.h"

namespace {

using Tarvix::Lumora::Tools::Localisation::LocalizationManager;

// The current language's entry of `asset`, when there is an asset, a manager and a font for it.
template <class Data, class Asset>
std::optional<Data> CurrentFontData(const Asset* asset) {
    const LocalizationManager* manager = LocalizationManager::Instance();
    if (asset == nullptr || manager == nullptr) {
        return std::nullopt;
    }
    Data data = asset->GetData(manager->CurrentGameLang());
    // An entry without a font counts as no data, so a caller that gets a value can assign its font
    // without testing it.
    if (data.font == nullptr) {
        return std::nullopt;
    }
    return data;
}

// Subscribes `listener` to the manager of the moment, remembered so that the same one is left.
template <class T>
void Subscribe(T& listener, engine::Ref<LocalizationManager>& subscribed) {
    subscribed = LocalizationManager::Instance();
    if (subscribed) {
        subscribed->OnLanguageChanged.Add(&listener, &T::OnLocaleChanged);
    }
}

// Leaves the manager remembered by Subscribe rather than the present Instance(), which may be
// another one or null by now. The reset makes a second call do nothing.
template <class T>
void Unsubscribe(T& listener, engine::Ref<LocalizationManager>& subscribed) {
    if (subscribed) {
        subscribed->OnLanguageChanged.Remove(&listener, &T::OnLocaleChanged);
    }
    subscribed.Reset();
}

}  // namespace

void LocalizedFont::Awake() {
    _target = GetComponent<engine::Text>();
}

void LocalizedFont::OnEnable() {
    Subscribe(*this, _subscribed);
    // Changes of language made while disabled were not heard, so the font is read afresh at each
    // enabling.
    UpdateFont();
}

void LocalizedFont::OnDisable() {
    Unsubscribe(*this, _subscribed);
}

void LocalizedFont::OnLocaleChanged(LocalizationManager& /*manager*/, Lang /*locale*/) {
    UpdateFont();
}

void LocalizedFont::UpdateFont() {
    using Tarvix::Lumora::Tools::Localisation::Data::FontData;
    // The entry type is written out because it appears only in the return type of CurrentFontData
    // and cannot be deduced from the asset.
    const std::optional<FontData> data = CurrentFontData<FontData>(_fontData.Get());
    if (!data) {
        engine::Debug::LogError(kNoFontData, this);
        return;
    }
    if (!_target) {
        engine::Debug::LogWarning("[LocalizedFont] No text on " + entity().name + " to set the font of.",
                                  this);
        return;
    }
    _target->font = data->font;
    // Where a flag is off, the text keeps the style or size it has at that moment.
    if (data->enforceFontStyle) {
        _target->fontStyle = data->fontStyle;
    }
    if (data->enforceFontSize) {
        _target->fontSize = data->size;
    }
}

void LocalizedRichTextFont::Awake() {
    _target = GetComponent<engine::RichTextLabel>();
}

void LocalizedRichTextFont::OnEnable() {
    Subscribe(*this, _subscribed);
    UpdateFont();
}

void LocalizedRichTextFont::OnDisable() {
    Unsubscribe(*this, _subscribed);
}

void LocalizedRichTextFont::OnLocaleChanged(LocalizationManager& /*manager*/, Lang /*locale*/) {
    UpdateFont();
}

void LocalizedRichTextFont::UpdateFont() {
    using Tarvix::Lumora::Tools::Localisation::Data::RichTextFontAssetData;
    const std::optional<RichTextFontAssetData> data = CurrentFontData<RichTextFontAssetData>(_fontData.Get());
    if (!data) {
        engine::Debug::LogError(LocalizedFont::kNoFontData, this);
        return;
    }
    if (!_target) {
        engine::Debug::LogWarning(
            "[LocalizedRichTextFont] No label on " + entity().name + " to set the font of.", this);
        return;
    }
    _target->font = data->font;
    if (data->enforceFontStyles) {
        _target->fontStyle = data->fontStyles;
    }
    if (data->enforceFontSize) {
        _target->fontSize = static_cast<float>(data->size);
    }
}
