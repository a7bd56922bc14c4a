#pragma once
// Placed on an event screen: releases the EventPlaying lock however the screen goes away.

#include "engine/core/Component.h"

class InGameEventCloser : public engine::Behaviour {
  protected:
    void OnDisable() override;
};
