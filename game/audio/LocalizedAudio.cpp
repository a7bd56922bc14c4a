/*
 * Chooses a clip by the current game language and starts it on the source it is given.
 */
#include "game/audio/LocalizedAudio.h"

#include "game/localisation/LocalizationManager.h"

namespace Tarvix::Lumora::Audio {

using Tools::Localisation::Lang;
using Tools::Localisation::LocalizationManager;

engine::AudioClip* LocalizedAudio::GetAudioClip() {
    LocalizationManager* manager = LocalizationManager::Instance();
    if (manager == nullptr) {
        return enUS;
    }
    switch (manager->CurrentGameLang()) {
        case Lang::de:
            return de;
        case Lang::fr:
            return frFR;
        case Lang::it:
            return it;
        case Lang::ko:
            return ko;
        case Lang::jp:
            return jp;
        case Lang::es:
            return es;
        case Lang::cn:
            return cn;
        // English itself lands here, as does a language without a case of its own.
        default:
            return enUS;
    }
}

void LocalizedAudio::Play(engine::AudioSource* source) {
    if (!CheckSourceToPlay(*this, source)) {
        return;
    }
    // The language is read at each call, so a change of language is heard from the next Play on.
    source->clip = GetAudioClip();
    source->Play();
}

}  // namespace Tarvix::Lumora::Audio
