#pragma once
// The clock's works: numbered gears are dragged into the gear slots. When every slot holds its
// gear the gears turn, the clock starts ticking, the hour hint shows and the clock counts as
// repaired; the view closes five seconds later.

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/audio/AudioPlayer.h"
#include "game/enigmas/ClockEvents.h"
#include "game/enigmas/HauntedEnigma.h"
#include "game/enigmas/Token.h"
#include "game/enigmas/TokenSlot.h"

class RepairClockEnigma : public Tarvix::Lumora::HauntedEnigma {
  public:
    static constexpr float kHideDelay = 5;

    // In the order they are checked, each with its expected gear number.
    std::vector<engine::Ref<Tarvix::Lumora::TokenSlot>> _gearSlots;
    std::vector<engine::Ref<Tarvix::Lumora::Token>> _gears;
    // The gear assembly, turning while its bool "Rotate" is set.
    engine::Ref<engine::Animator> _gearsRotation;
    // Shown once the clock is repaired.
    engine::Ref<engine::Entity> _hourHint;
    engine::Ref<engine::AudioClip> _solution;
    engine::Ref<engine::AudioClip> _failed;
    // The clock that starts ticking.
    engine::Ref<ClockEvents> _clockEvents;

    void CheckSolution() override;
    void Resolve() override;

  protected:
    void Awake() override;

  private:
    [[nodiscard]] engine::Routine HideCoroutine();

    engine::Ref<Tarvix::Lumora::Audio::AudioPlayer> _player;
};
