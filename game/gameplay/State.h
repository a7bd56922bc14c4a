#pragma once
// One step of a state machine: playing it activates its entity, ending it tells the machine and
// then deactivates its entity. States carry a label so that reactions can end them by number.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class ILabelled {
  public:
    virtual ~ILabelled() = default;
    virtual std::int32_t Label() const = 0;
};

class State : public engine::Behaviour, public ILabelled {
  public:
    // −1: no label.
    std::int32_t _label = -1;

    engine::Event<> Started;
    engine::Event<> Ended;

    std::int32_t Label() const override { return _label; }

    void Play();
    // Ended runs before the entity goes inactive, so the machine plays the next state first.
    void End();
};
