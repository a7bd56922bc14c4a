/*
 * Shows the one of eight buttons that belongs to the current language. Awake gathers the button
 * references into an array; OnEnable maps the language to a button and walks that array, so the
 * array must be filled first. It holds copies of the references: a button field reassigned later
 * counts in the walk only after PopulateButtonsArray runs again.
 */
#include "game/localisation/OptionsLanguageButton.h"

#include "engine/core/Entity.h"
#include "game/localisation/LocalizationManager.h"

using Tarvix::Lumora::Tools::Localisation::Lang;
using Tarvix::Lumora::Tools::Localisation::LocalizationManager;

void OptionsLanguageButton::Awake() {
    PopulateButtonsArray();
}

void OptionsLanguageButton::PopulateButtonsArray() {
    _buttons = {_frButton, _cnButton, _deButton, _enButton, _esButton, _itButton, _jpButton, _koButton};
}

void OptionsLanguageButton::OnEnable() {
    const LocalizationManager* manager = LocalizationManager::Instance();
    const Lang lang = manager != nullptr ? manager->CurrentGameLang() : Lang::en;
    engine::Button* current = nullptr;
    switch (lang) {
        case Lang::de:
            current = _deButton.Get();
            break;
        case Lang::fr:
            current = _frButton.Get();
            break;
        case Lang::it:
            current = _itButton.Get();
            break;
        case Lang::ko:
            current = _koButton.Get();
            break;
        case Lang::jp:
            current = _jpButton.Get();
            break;
        case Lang::es:
            current = _esButton.Get();
            break;
        case Lang::cn:
            current = _cnButton.Get();
            break;
        // English shares this branch with any value outside the other seven languages.
        default:
            current = _enButton.Get();
            break;
    }
    EnableOnlyThisButton(current);
}

// A null button, as from an unassigned field, matches no entry, so all the assigned buttons are
// hidden.
void OptionsLanguageButton::EnableOnlyThisButton(engine::Button* button) {
    for (const auto& each : _buttons) {
        if (each) {
            each->entity().SetActive(each.Get() == button);
        }
    }
}

void OptionsLanguageButton::DisableAllButtons() {
    for (const auto& each : _buttons) {
        if (each) {
            each->entity().SetActive(false);
        }
    }
}
