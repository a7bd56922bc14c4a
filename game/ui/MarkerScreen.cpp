/*
 * Chooses the marker's sprite each time the screen is enabled. A language changed while the screen
 * is disabled therefore shows at the next enabling, while a change made during display has no
 * effect until then.
 */
#include "game/ui/MarkerScreen.h"

#include "game/localisation/LocalizationManager.h"

using Tarvix::Lumora::Tools::Localisation::Lang;
using Tarvix::Lumora::Tools::Localisation::LocalizationManager;

void MarkerScreen::OnEnable() {
    if (!marker) {
        return;
    }
    // Without a localization manager the game speaks its default language, English.
    const LocalizationManager* manager = LocalizationManager::Instance();
    // Lang::en has no case of its own below; it reaches the default branch.
    const Lang lang = manager != nullptr ? manager->CurrentGameLang() : Lang::en;
    switch (lang) {
        case Lang::de:
            marker->sprite = de;
            break;
        case Lang::fr:
            marker->sprite = fr;
            break;
        case Lang::it:
            marker->sprite = it;
            break;
        case Lang::ko:
            marker->sprite = ko;
            break;
        default:
            marker->sprite = eng;
            break;
    }
}
