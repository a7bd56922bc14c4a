#pragma once
// A card playing the video clip of the video player beside it, to its end or to a chosen point
// before its end.

#include "engine/core/Routine.h"
#include "engine/video/VideoPlayer.h"
#include "game/cinematics/Card.h"

class VideoCard : public Card {
  public:
    // Speed factor given to the player when the card is created (1: normal speed).
    float _playbackSpeed = 1;
    // 0: the card ends with the clip; otherwise it ends this many seconds before the clip's end.
    double _endOffset = 0;

    float PlaybackSpeed() const { return _playbackSpeed; }
    // A player already set up keeps its speed.
    void SetPlaybackSpeed(float speed) { _playbackSpeed = speed; }
    // Seconds; 0 without a player or a clip.
    double VideoLength() const;
    double EndOffset() const { return _endOffset; }
    engine::VideoPlayer* Player() const { return _player.Get(); }

    void OnPlayerPrepareCompleted(engine::VideoPlayer& player);
    void OnPlayerLoopPointReached(engine::VideoPlayer& player);
    [[nodiscard]] engine::Routine TriggerEndRoutine(double delay);

  protected:
    void Awake() override;
    // Without a player or a clip the card never ends by itself. With an end offset the end is timed
    // from here, not from the first frame of the video, and the video plays on after it.
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Ref<engine::VideoPlayer> _player;
};
