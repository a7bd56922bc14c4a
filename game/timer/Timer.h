#pragma once
// A general countdown over whole seconds of game time, announcing each second before it is counted
// and the end when the count reaches 0. It can be paused and restarted.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace Tarvix::Lumora::Timer {

class Timer : public engine::Behaviour {
  public:
    // Configured start value in seconds.
    int _baseTimer = 0;

    // A second is about to be counted; carries the seconds left.
    engine::Event<int> Tick;
    // The count reached 0.
    engine::Event<> End;

    int BaseTimer() const { return _baseTimer; }
    void SetBaseTimer(int value) { _baseTimer = value; }
    int TimeLeft() const { return _timeLeft; }
    bool IsCounting() const { return _countRoutine.IsRunning(); }

    // Goes on from the seconds left, announcing the current value at once; does nothing while a
    // count already runs.
    void StartTimer();
    // The seconds left keep their value; the second in progress is not counted.
    void PauseTimer();
    // Back to the start value, counting at once.
    void RestartTimer();

  protected:
    void Start() override;

    void OnTick(int timeLeft);
    void OnEnd();

  private:
    engine::Routine CountRoutine();
    void StopCount();

    int _timeLeft = 0;
    engine::RoutineHandle _countRoutine;
};

}  // namespace Tarvix::Lumora::Timer
