#pragma once
// A ring of the hand puzzle, known by its number; it tells the finger it sits on which ring it is.

#include <cstdint>

#include "engine/core/Component.h"

namespace Tarvix::Lumora {

class Ring : public engine::Behaviour {
  public:
    std::uint32_t _ringNumber = 0;

    // Tells the finger under which the ring sits (its parent's RingSlot) its number and asks the
    // hand to check itself; a ring that is not on a finger does nothing.
    void CheckPosition();
};

}  // namespace Tarvix::Lumora
