#include "game/timer/TimeManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "game/localisation/LocalizationManager.h"

namespace Tarvix::Lumora::Timer {

namespace Localisation = Tools::Localisation;

engine::StaticReset TimeManager::resetInstance_([] { _instance.Reset(); });

TimeManager* TimeManager::Instance() {
    return _instance.Get();
}

void TimeManager::Awake() {
    if (_instance) {
        engine::Destroy(entity());
        return;
    }
    _instance = this;
}

void TimeManager::Start() {
    // A copy that lost the registration is already on its way out.
    if (_instance.Get() != this) {
        return;
    }
    StartTimer(_gameTime * 60);
}

void TimeManager::OnDisable() {
    if (_timeRoutine.IsRunning()) {
        StopRoutine(_timeRoutine);
    }
    _timeRoutine = engine::RoutineHandle();
}

void TimeManager::StartTimer(int time) {
    if (_timeRoutine.IsRunning()) {
        engine::Debug::LogError("Couldn't start timer. An instance is already running.", this);
        return;
    }
    _active = true;
    _timeRanOut = false;
    _timeRoutine = StartRoutine(TimeHandler(time));
}

void TimeManager::StartChrono() {
    _active = true;
    if (_timeRoutine.IsRunning()) {
        engine::Debug::LogError("Couldn't start chronograph. An instance is already running.", this);
        return;
    }
    _timeRanOut = false;
    _timeRoutine = StartRoutine(TimeHandler(-1));
}

void TimeManager::Pause() {
    _paused = true;
}

void TimeManager::Resume() {
    _paused = false;
}

void TimeManager::Stop() {
    _active = false;
    _paused = false;
}

engine::Routine TimeManager::TimeHandler(int timeLimit) {
    const bool timeDependent = timeLimit > 0;
    int time = timeLimit;
    // Each second is due a whole number of seconds after the count began, so the frames' steps
    // never pile up into a late count.
    double due = engine::Time::time();
    while (_active && timeDependent == (time >= 0)) {
        due += 1;
        co_await engine::WaitForSeconds(due - engine::Time::time());
        // A pause holds the count at the end of the current second; the seconds after it are then
        // due from the frame that counts the held one.
        if (_paused) {
            while (_paused) {
                co_await engine::NextFrame();
            }
            due = engine::Time::time();
        }
        if (timeDependent) {
            --time;
        }
        ++_elapsedTime;
        TimeUpdated.InvokeGuarded("TimeManager.TimeUpdated", _elapsedTime);
    }
    // Still active here means the count was not asked to stop: its time ran out.
    _timeRanOut = _active;
    Stopped.InvokeGuarded("TimeManager.Stopped", timeLimit, _elapsedTime);
    _timeRoutine = engine::RoutineHandle();
}

std::string TimeManager::WithUnit(int value, const Localisation::Data::LocalizedStringData* unit) const {
    std::string text;
    if (unit != nullptr) {
        // Without a localization manager the unit is the one of the default language.
        const Localisation::LocalizationManager* localization = Localisation::LocalizationManager::Instance();
        text =
            unit->GetData(localization != nullptr ? localization->CurrentGameLang() : Localisation::Lang::en);
    }
    return fmt::format("{0}{1}", value, text);
}

std::string TimeManager::GetElapsedMinutes() const {
    return WithUnit(_elapsedTime / 60, _minutesUnit.Get());
}

std::string TimeManager::GetElapsedInnerSeconds() const {
    return WithUnit(_elapsedTime % 60, _secondsUnit.Get());
}

int TimeManager::ElapsedTimeToRemainingTime() const {
    return std::max(0, _gameTime * 60 - _elapsedTime);
}

}  // namespace Tarvix::Lumora::Timer
