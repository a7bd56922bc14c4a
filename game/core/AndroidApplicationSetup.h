#pragma once
// Prepares the device for an AR game: the screen never dims while playing, and the camera
// permission is asked for at start when it has not been granted yet.

#include "engine/core/Component.h"

class AndroidApplicationSetup : public engine::Behaviour {
  protected:
    void Awake() override;
    void Start() override;
};
