/*
 * Holds the one accelerometer: the slot starts empty, and a static reset empties it again.
 */
#include "engine/input/Accelerometer.h"

namespace engine {

std::unique_ptr<Accelerometer>& Accelerometer::Slot() {
    static std::unique_ptr<Accelerometer> device;
    return device;
}

const StaticReset Accelerometer::reset_([] { Slot().reset(); });

Accelerometer* Accelerometer::current() {
    return Slot().get();
}

}  // namespace engine
