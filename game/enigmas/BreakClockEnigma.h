#pragma once
// The clock to break: quick taps fill a gauge that drains over time; a full gauge breaks the clock
// apart, and when the break animation ends the clock is destroyed and the puzzle ends. Losing the
// marker hides the puzzle.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "game/audio/AudioPlayer.h"
#include "game/enigmas/ClockBreakEnigmaEvents.h"
#include "game/enigmas/ClockBreakEnigmaGauge.h"
#include "game/enigmas/HauntedEnigma.h"

class BreakClockEnigma : public Tarvix::Lumora::HauntedEnigma {
  public:
    // Only the first gauge is used.
    std::vector<engine::Ref<ClockBreakEnigmaGauge>> _gauges;
    engine::Ref<ClockBreakEnigmaEvents> _clockEvents;
    // A tap that does not fill the gauge, and the first tap that does.
    engine::Ref<engine::AudioClip> _success;
    engine::Ref<engine::AudioClip> _destroy;

    // Called by the puzzle's touch control on every tap.
    void ReactToTouch();
    void Resolve() override;

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Clock_OnFinished();
    void Play(engine::AudioClip* clip);

    engine::Ref<Tarvix::Lumora::Audio::AudioPlayer> _player;
    bool _destroyed = false;
};
