#pragma once
// A state that ends as soon as any marker is recognised while it is playing.

#include "game/gameplay/State.h"

class TrackingState : public State {
  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void TrackerHandler_TrackingFound();
};
