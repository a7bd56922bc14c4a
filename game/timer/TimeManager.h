#pragma once
// The game clock of one game scene: counts whole seconds of game time, first down over the allowed
// game time, then, once the player chooses to go on after it ran out, up as an open-ended
// chronograph. Every counted second and the end of each count are published.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticReset.h"
#include "game/localisation/LocalizedData.h"

namespace Tarvix::Lumora::Timer {

class TimeManager : public engine::Behaviour {
  public:
    // (timeLimit, totalTime): the limit the ended count was started with, and ElapsedTime().
    using TimeActionEnded = engine::Event<int, int>::Listener;

    // The time manager of the running game scene; empty when none lives.
    static TimeManager* Instance();

    // Configured: the allowed game time in minutes, and the unit texts of the finishing time.
    int _gameTime = 0;
    engine::Ref<Tools::Localisation::Data::LocalizedStringData> _minutesUnit;
    engine::Ref<Tools::Localisation::Data::LocalizedStringData> _secondsUnit;

    // The counting routine has ended, by running out or after Stop().
    engine::Event<int, int> Stopped;
    // A second has been counted; carries ElapsedTime() after the increment.
    engine::Event<int> TimeUpdated;

    int GameTime() const { return _gameTime; }
    // Seconds counted since this manager was created, countdown and chronograph together.
    int ElapsedTime() const { return _elapsedTime; }
    // Whether the last count that ended did so because its time ran out, rather than because Stop()
    // was asked for. Already set while Stopped is raised, and false again once a new count starts.
    // A game that ended well calls Stop() first, so the late Stopped of its count reads false here.
    bool TimeRanOut() const { return _timeRanOut; }
    bool IsCounting() const { return _timeRoutine.IsRunning(); }
    bool IsPaused() const { return _paused; }

    // A countdown over `time` seconds; a negative time counts up until Stop().
    void StartTimer(int time);
    void StartChrono();
    void Pause();
    void Resume();
    // The running count still finishes the second in progress, counts it, then raises Stopped.
    void Stop();

    // The elapsed minutes, then the minutes unit of the current language ("12min").
    std::string GetElapsedMinutes() const;
    // The seconds past the elapsed minutes, then the seconds unit ("34s").
    std::string GetElapsedInnerSeconds() const;
    // What is left of the allowed time, never below 0.
    int ElapsedTimeToRemainingTime() const;

  protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

  private:
    engine::Routine TimeHandler(int timeLimit);
    std::string WithUnit(int value, const Tools::Localisation::Data::LocalizedStringData* unit) const;

    int _elapsedTime = 0;
    engine::RoutineHandle _timeRoutine;
    bool _active = false;
    bool _paused = false;
    bool _timeRanOut = false;

    static inline engine::Ref<TimeManager> _instance;
    static engine::StaticReset resetInstance_;
};

}  // namespace Tarvix::Lumora::Timer
