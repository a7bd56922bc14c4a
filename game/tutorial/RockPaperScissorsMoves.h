#pragma once
// The three moves of rock-paper-scissors and which one beats which: Rock beats Scissors, Scissors
// beats Paper, Paper beats Rock.

#include <cstdint>
#include <optional>
#include <string_view>

enum class RockPaperScissorsMoves : std::int32_t {
    Rock = 0,
    Paper = 1,
    Scissors = 2,
};

// Whether `move` beats `other`; equal moves do not beat each other.
bool Beats(RockPaperScissorsMoves move, RockPaperScissorsMoves other);

// The value's name; "" for a value outside the enumeration.
const char* ToString(RockPaperScissorsMoves value);

namespace engine {
template <class E>
std::optional<E> TryParse(std::string_view text);
template <>
std::optional<RockPaperScissorsMoves> TryParse<RockPaperScissorsMoves>(std::string_view text);
}  // namespace engine
