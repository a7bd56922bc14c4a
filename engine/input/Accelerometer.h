#pragma once
// The device's accelerometer, when it has one (a phone; never a desktop). It reports only once
// enabled, in g along the device's axes.

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/StaticReset.h"

namespace engine {

class Accelerometer {
  public:
    // nullptr when the device has none, which is the default.
    static Accelerometer* current();

    void Enable() { enabled_ = true; }
    void Disable() { enabled_ = false; }
    bool enabled() const { return enabled_; }
    // The latched reading; zero while the sensor is not enabled.
    Vector3 acceleration() const { return enabled_ ? acceleration_ : Vector3{0, 0, 0}; }

  private:
    friend class InputSystem;
    friend class InputSimulator;
    Accelerometer() = default;

    static std::unique_ptr<Accelerometer>& Slot();
    static const StaticReset reset_;

    bool enabled_ = false;
    Vector3 acceleration_{0, 0, 0};
};

}  // namespace engine
