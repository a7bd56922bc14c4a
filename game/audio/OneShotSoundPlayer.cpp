/*
 * Waits for the tracking manager to report a marker and plays the clip for the current language
 * when the marker is the configured one. Awake subscribes; the first matching marker or the
 * component's destruction unsubscribes, whichever comes first.
 */
#include "game/audio/OneShotSoundPlayer.h"

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"
#include "game/ar/TrackingManager.h"
#include "game/localisation/LocalizationManager.h"

using Tarvix::Lumora::Tools::Localisation::Lang;
using Tarvix::Lumora::Tools::Localisation::LocalizationManager;

void OneShotSoundPlayer::Awake() {
    _player = GetComponent<Tarvix::Lumora::Audio::AudioPlayer>();
    _trackingManager = TrackingManager::Instance();
    if (!_trackingManager) {
        engine::Debug::LogWarning(
            "[OneShotSoundPlayer] No tracking manager: " + entity().name + " will not play", this);
        return;
    }
    _trackingManager->OnMarkerRecognized.Add(this, &OneShotSoundPlayer::TrackingManager_OnMarkerRecognized);
}

void OneShotSoundPlayer::OnDestroy() {
    Unsubscribe();
}

void OneShotSoundPlayer::Unsubscribe() {
    if (_trackingManager) {
        _trackingManager->OnMarkerRecognized.Remove(this,
                                                    &OneShotSoundPlayer::TrackingManager_OnMarkerRecognized);
    }
    // The empty reference makes a second call harmless, as when OnDestroy follows a marker that
    // was already handled.
    _trackingManager.Reset();
}

void OneShotSoundPlayer::TrackingManager_OnMarkerRecognized(MarkerType type) {
    if (type != _type) {
        return;
    }
    // Unsubscribing comes before playing, so the sound stays a one-shot even when the clip or the
    // player turns out to be missing.
    Unsubscribe();
    PlaySoundLocalized();
}

void OneShotSoundPlayer::PlaySoundLocalized() {
    if (_clip == nullptr || !_player) {
        engine::Debug::LogWarning("[OneShotSoundPlayer] Missing sound or AudioPlayer on " + entity().name,
                                  this);
        return;
    }
    const LocalizationManager* localization = LocalizationManager::Instance();
    // English stands in when there is no localization manager.
    const Lang lang = localization != nullptr ? localization->CurrentGameLang() : Lang::en;
    _player->Play(_clip->GetData(lang), _songType, false);
}
