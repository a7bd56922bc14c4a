#pragma once
// States that end on demand (interface controls and animation events send "Trigger"), and those
// that also end by themselves a set time after they are played.

#include <string_view>

#include "engine/core/Messages.h"
#include "game/gameplay/State.h"

class TriggeredState : public State {
  public:
    void Trigger();

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;
};

class AutomaticTriggeredState : public TriggeredState {
  public:
    // Seconds; zero or less: never by itself.
    float _timer = 0;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};
