#pragma once
// A finger of the hand puzzle: which ring it expects, which ring it carries, and the event that
// asks the hand to check itself once a ring is in place.

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// The fingers that can carry a ring; the names double as the names of the finger entities.
enum class Finger : std::int32_t {
    Thumb = 0,
    Index = 1,
    Ring = 2,
    Pinky = 3,
};

// The value's name ("Index"); "" for a value outside the enumeration.
const char* ToString(Finger value);

namespace engine {
template <class E>
std::optional<E> TryParse(std::string_view text);
template <>
std::optional<::Finger> TryParse<::Finger>(std::string_view text);
}  // namespace engine

namespace Tarvix::Lumora {

class RingSlot : public engine::Behaviour {
  public:
    using CheckResolutionEventHandler = engine::Event<>::Listener;

    // The ring number this finger expects.
    std::uint32_t _soluceNumber = 0;
    ::Finger _finger = ::Finger::Thumb;
    // Written by the ring reactions.
    bool _isOccupied = false;
    std::uint32_t _actualNumber = 0;

    engine::Event<> CheckResolutionEvent;

    std::uint32_t SoluceNumber() const { return _soluceNumber; }
    ::Finger Finger() const { return _finger; }
    std::uint32_t ActualNumber() const { return _actualNumber; }
    void SetActualNumber(std::uint32_t value) { _actualNumber = value; }
    bool IsOccupied() const { return _isOccupied; }
};

}  // namespace Tarvix::Lumora
