#pragma once
// A place a numbered token can be dropped on. Its 2D collider carries the tag "TokenSlot"; it
// knows the number it expects and the number of the last token put on it, and tells its puzzle
// after every placement.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Tarvix::Lumora {

class TokenSlot : public engine::Behaviour {
  public:
    static constexpr const char* TAG = "TokenSlot";
    using CheckResolutionEventHandler = engine::Event<>::Listener;

    // A token lies on it.
    bool isOccupied = false;
    // The token number this slot expects.
    std::uint32_t _soluceNumber = 0;
    // Raised after every placement on the slot.
    engine::Event<> CheckResolutionEvent;

    std::uint32_t SoluceNumber() const { return _soluceNumber; }
    // The number of the last token placed here; it stays when that token leaves.
    std::uint32_t ActualNumber() const { return _actualNumber; }
    void SetActualNumber(std::uint32_t value) { _actualNumber = value; }

  private:
    std::uint32_t _actualNumber = 0;
};

}  // namespace Tarvix::Lumora
