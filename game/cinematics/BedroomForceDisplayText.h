#pragma once
// Puts the right hint into the dialog bar a second after the bedroom (chamber) view opens: move the
// furniture once the curtains are open, light the room before.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class BedroomForceDisplayText : public engine::Behaviour {
  public:
    static constexpr const char* _enlightKey = "ChamberEnlight";
    static constexpr const char* _curtainsOpenedKey = "ChamberMoveObjects";

    [[nodiscard]] engine::Routine DisplayText();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};
