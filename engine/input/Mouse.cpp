#include "engine/input/Mouse.h"

namespace engine {

// A desktop comes with a mouse; every reset gives a fresh one.
std::unique_ptr<Mouse>& Mouse::Slot() {
    static std::unique_ptr<Mouse> device(new Mouse());
    return device;
}

const StaticReset Mouse::reset_([] { Slot().reset(new Mouse()); });

Mouse* Mouse::current() {
    return Slot().get();
}

}  // namespace engine
