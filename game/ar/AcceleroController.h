#pragma once
// Reads the phone's accelerometer once enabled: the latest reading is kept for the scenes'
// bindings, and each frame's reading is logged.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Messages.h"
#include "engine/input/Accelerometer.h"

class AcceleroController : public engine::Behaviour {
  public:
    static constexpr double ANGLE = 45.0;

    engine::Vector3 acceleration{0, 0, 0};
    bool isAcceleroActive = false;
    // The device in use; it may go away, which ends the reading.
    engine::Accelerometer* accelerometer = nullptr;

    // Starts reading the device there is, if any; a second call changes nothing.
    void EnableAccelero();
    engine::Vector3 GetAccelerometerVector() const { return acceleration; }

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Update() override;
};
