#pragma once
// The game's collectable items, made once and found by name: the eleven tools and six letters
// both scenarios and the tutorial draw from.

#include <string_view>

#include "game/gameplay/Item.h"

namespace lumora::content {

// "Ring", "Match", "Plunger", "Paper", "OldKey", "SilverKey", "ChamberKey", "Scissors", "EvilDoll",
// "MusicBox", "PlanchetteOuija" (tools); "LetterE", "LetterS", "LetterC", "LetterA", "LetterP",
// "LetterE2" (letters). Any other name is a content error and throws std::out_of_range.
Tarvix::Lumora::Item& GameItem(std::string_view name);

inline constexpr std::string_view kToolNames[] = {"Ring",     "Match",     "Plunger",        "Paper",
                                                  "OldKey",   "SilverKey", "ChamberKey",     "Scissors",
                                                  "EvilDoll", "MusicBox",  "PlanchetteOuija"};
inline constexpr std::string_view kLetterNames[] = {"LetterE", "LetterS", "LetterC",
                                                    "LetterA", "LetterP", "LetterE2"};

}  // namespace lumora::content
