#pragma once
// The ticking of a clock that can work: a working clock ticks while its entity is active. The
// clock chime stops every clock at once.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/audio/AudioPlayer.h"

class ClockEvents : public engine::Behaviour {
  public:
    // Every live clock, in creation order.
    static inline std::vector<engine::Ref<ClockEvents>> list;

    // The looping tick.
    engine::Ref<engine::AudioClip> _workClip;
    // Whether the clock works when the scene starts.
    bool _isClockWorking = false;

    bool IsClockWorking() const { return _isClockWorking; }
    // Stores the value and starts or stops the ticking (the writable side of IsClockWorking; the
    // name SetIsClockWorking belongs to the operation on every clock).
    void SetClockWorking(bool value);
    bool IsClockTicking() const { return _isClockTicking; }

    void ClockWorks();
    void StopClockWorks();
    // Sets IsClockWorking on every live clock.
    static void SetIsClockWorking(bool value);

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    engine::Ref<Tarvix::Lumora::Audio::AudioPlayer> _audioPlayer;
    // The source playing the tick; empty when silent.
    engine::Ref<engine::AudioSource> _workSource;
    bool _isClockTicking = false;
};
