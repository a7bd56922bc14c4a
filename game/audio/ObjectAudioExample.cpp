/*
 * Finds the AudioPlayer on its own entity once, in Awake, and lets Function start the test clip
 * through it without looping.
 */
#include "game/audio/ObjectAudioExample.h"

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"

namespace Tarvix::Lumora::Audio {

void ObjectAudioExample::Awake() {
    _player = GetComponent<AudioPlayer>();
}

void ObjectAudioExample::Function() {
    if (!_player) {
        engine::Debug::LogWarning("[ObjectAudioExample] No AudioPlayer on " + entity().name, this);
        return;
    }
    _player->PlayClipFX(_testAudio, false);
}

}  // namespace Tarvix::Lumora::Audio
