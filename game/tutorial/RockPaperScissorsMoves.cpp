/*
 * Holds the rules as one switch per move and ties the enumeration to its names in both directions,
 * with parsing built on ToString.
 */
#include "game/tutorial/RockPaperScissorsMoves.h"

bool Beats(RockPaperScissorsMoves move, RockPaperScissorsMoves other) {
    switch (move) {
        case RockPaperScissorsMoves::Rock:
            return other == RockPaperScissorsMoves::Scissors;
        case RockPaperScissorsMoves::Paper:
            return other == RockPaperScissorsMoves::Rock;
        case RockPaperScissorsMoves::Scissors:
            return other == RockPaperScissorsMoves::Paper;
    }
    // Reached only by a value outside the enumeration, which beats nothing.
    return false;
}

const char* ToString(RockPaperScissorsMoves value) {
    switch (value) {
        case RockPaperScissorsMoves::Rock:
            return "Rock";
        case RockPaperScissorsMoves::Paper:
            return "Paper";
        case RockPaperScissorsMoves::Scissors:
            return "Scissors";
    }
    return "";
}

namespace engine {
template <>
std::optional<RockPaperScissorsMoves> TryParse<RockPaperScissorsMoves>(std::string_view text) {
    // Comparing with ToString keeps the names in one place. The match is exact: "Rock" parses,
    // while "rock" and an empty text give no value.
    for (const auto move :
         {RockPaperScissorsMoves::Rock, RockPaperScissorsMoves::Paper, RockPaperScissorsMoves::Scissors}) {
        if (text == ToString(move)) {
            return move;
        }
    }
    return std::nullopt;
}
}  // namespace engine
