#include "game/timer/Timer.h"

#include "engine/core/Time.h"

namespace Tarvix::Lumora::Timer {

void Timer::Start() {
    _timeLeft = _baseTimer;
    _countRoutine = StartRoutine(CountRoutine());
}

void Timer::StartTimer() {
    // A second count beside the running one would count every second twice.
    if (_countRoutine.IsRunning()) {
        return;
    }
    _countRoutine = StartRoutine(CountRoutine());
}

void Timer::PauseTimer() {
    StopCount();
}

void Timer::RestartTimer() {
    StopCount();
    _timeLeft = _baseTimer;
    _countRoutine = StartRoutine(CountRoutine());
}

void Timer::StopCount() {
    if (_countRoutine.IsRunning()) {
        StopRoutine(_countRoutine);
    }
    _countRoutine = engine::RoutineHandle();
}

void Timer::OnTick(int timeLeft) {
    Tick.InvokeGuarded("Timer.Tick", timeLeft);
}

void Timer::OnEnd() {
    End.InvokeGuarded("Timer.End");
}

engine::Routine Timer::CountRoutine() {
    // Each second is due a whole number of seconds after the count began, whatever the frame steps.
    double due = engine::Time::time();
    while (_timeLeft > 0) {
        OnTick(_timeLeft);
        due += 1;
        co_await engine::WaitForSeconds(due - engine::Time::time());
        --_timeLeft;
    }
    OnEnd();
    co_await engine::NextFrame();
}

}  // namespace Tarvix::Lumora::Timer
