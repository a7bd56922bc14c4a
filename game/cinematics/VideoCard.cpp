/*
 * Prepares the clip when the card is enabled and plays it once the player reports it ready. The
 * end of the card comes by one of two routes, the player's loop point or a timer when an end
 * offset is set.
 */
#include "game/cinematics/VideoCard.h"

#include "engine/core/Entity.h"

void VideoCard::Awake() {
    Card::Awake();
    _player = GetComponent<engine::VideoPlayer>();
    if (engine::VideoPlayer* player = _player.Get()) {
        player->playbackSpeed = _playbackSpeed;
    }
}

double VideoCard::VideoLength() const {
    const engine::VideoPlayer* player = _player.Get();
    return player != nullptr && player->clip != nullptr ? player->clip->length : 0.0;
}

void VideoCard::OnEnable() {
    engine::VideoPlayer* player = _player.Get();
    if (player == nullptr || player->clip == nullptr) {
        return;
    }
    // Added before Prepare is called, so that the completion can't be missed.
    player->prepareCompleted.Add(this, &VideoCard::OnPlayerPrepareCompleted);
    if (_endOffset != 0) {
        // A 10-second clip with an offset of 2 at speed 2 ends after (10 - 2) / 2 = 4 seconds.
        StartRoutine(
            TriggerEndRoutine((player->clip->length - _endOffset) / static_cast<double>(_playbackSpeed)));
    } else {
        player->loopPointReached.Add(this, &VideoCard::OnPlayerLoopPointReached);
    }
    player->Prepare();
}

void VideoCard::OnDisable() {
    engine::VideoPlayer* player = _player.Get();
    if (player != nullptr) {
        player->prepareCompleted.Remove(this, &VideoCard::OnPlayerPrepareCompleted);
    }
    // The offset picks what to undo, so it must not switch between zero and non-zero while the
    // card is enabled.
    if (_endOffset != 0) {
        StopAllRoutines();
    } else if (player != nullptr) {
        player->loopPointReached.Remove(this, &VideoCard::OnPlayerLoopPointReached);
    }
}

void VideoCard::OnPlayerPrepareCompleted(engine::VideoPlayer& player) {
    player.Play();
}

void VideoCard::OnPlayerLoopPointReached(engine::VideoPlayer& /*player*/) {
    OnPlaybackEnded();
}

engine::Routine VideoCard::TriggerEndRoutine(double delay) {
    co_await engine::WaitForSeconds(delay);
    OnPlaybackEnded();
}
