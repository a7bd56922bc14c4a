#pragma once
// In the main menu, the Escape key quits the application.

#include "engine/core/Component.h"

class InputManagerMainMenu : public engine::Behaviour {
  protected:
    void Update() override;
};
