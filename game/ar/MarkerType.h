#pragma once
// The printed markers; each value is the number printed on its marker.

#include <cstdint>
#include <optional>
#include <string_view>

enum class MarkerType : std::int32_t {
    Tutorial = 0,
    NightStand = 1,
    Paint = 2,
    FirePlace = 3,
    Mirror = 4,
    Clock = 5,
    BooksPile = 6,
    BrickWall = 7,
    Door = 8,
    CandleStick = 9,
    JewelryBox = 10,
    Phone = 11,
    TrapDoor = 12,
    Book = 13,
    TypeWriter = 14,
    Sink = 15,
    Hand = 16,
};

// The value's name; "" for a number that names no marker.
const char* ToString(MarkerType value);

namespace engine {
template <class E>
std::optional<E> TryParse(std::string_view text);
template <>
std::optional<MarkerType> TryParse<MarkerType>(std::string_view text);
}  // namespace engine
