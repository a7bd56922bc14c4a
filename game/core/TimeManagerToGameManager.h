#pragma once
// Ends the game as a failure when the game clock's countdown runs out.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/StaticReset.h"
#include "game/timer/TimeManager.h"

namespace Tarvix::Lumora::Timer {

class TimeManagerToGameManager : public engine::Behaviour {
  public:
    // Ends the game with the allowed time exceeded, but only when the count really ran out: the count
    // that a successful end stopped also raises Stopped, one second later.
    void TriggerEnd(int timeLimit, int totalTime);

  protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

  private:
    void Subscribe();

    // The clock listened to, so that the listener is removed from the one it was added to.
    engine::Ref<TimeManager> _timeManager;
};

}  // namespace Tarvix::Lumora::Timer
