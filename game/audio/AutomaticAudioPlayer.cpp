#include "game/audio/AutomaticAudioPlayer.h"

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"

namespace Tarvix::Lumora::Audio {

void AutomaticAudioPlayer::OnEnable() {
    if (!_audioSource || _clip == nullptr) {
        engine::Debug::LogWarning("[AutomaticAudioPlayer] Missing sound or audio source on " + entity().name,
                                  this);
        return;
    }
    _audioSource->loop = _loop;
    // A simple sound switches looping off again; a localized one keeps it.
    _clip->Play(_audioSource.Get());
}

}  // namespace Tarvix::Lumora::Audio
