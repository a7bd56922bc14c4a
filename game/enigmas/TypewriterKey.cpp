/*
 * Turns a click into a KeyDownEvent carrying the letter for the locale cached in OnEnable; with no
 * localization manager the previous locale stays, English at first.
 */
#include "game/enigmas/TypewriterKey.h"

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"
#include "game/localisation/LocalizationManager.h"

namespace Tarvix::Lumora::Enigmas {

void TypewriterKey::OnEnable() {
    if (const auto* localization = Tools::Localisation::LocalizationManager::Instance()) {
        _locale = localization->CurrentGameLang();
    }
}

char16_t TypewriterKey::ReturnLetter() const {
    return _letter ? _letter->GetData(_locale) : u'\0';
}

void TypewriterKey::OnPointerClick(engine::PointerEventData&) {
    // Stops here so that listeners do not receive the null character ReturnLetter gives without a
    // letter.
    if (!_letter) {
        engine::Debug::LogWarning("[TypewriterKey] " + entity().name + " has no character.", this);
        return;
    }
    KeyDownEvent.Invoke(ReturnLetter());
}

}  // namespace Tarvix::Lumora::Enigmas
