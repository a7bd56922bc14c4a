#include "engine/input/Keyboard.h"

namespace engine {

// A desktop comes with a keyboard; every reset gives a fresh one.
std::unique_ptr<Keyboard>& Keyboard::Slot() {
    static std::unique_ptr<Keyboard> device(new Keyboard());
    return device;
}

const StaticReset Keyboard::reset_([] { Slot().reset(new Keyboard()); });

Keyboard* Keyboard::current() {
    return Slot().get();
}

}  // namespace engine
