/*
 * Converts markers to their names and back through one shared table.
 */
#include "game/ar/MarkerType.h"

#include <array>

namespace {
// The position in the table is the enum value, so the order must follow the enum: "Mirror" sits at
// index 4 because Mirror is 4.
constexpr std::array<const char*, 17> kNames = {
    "Tutorial",  "NightStand", "Paint",      "FirePlace",   "Mirror",     "Clock",
    "BooksPile", "BrickWall",  "Door",       "CandleStick", "JewelryBox", "Phone",
    "TrapDoor",  "Book",       "TypeWriter", "Sink",        "Hand",
};
}  // namespace

const char* ToString(MarkerType value) {
    const auto index = static_cast<std::int32_t>(value);
    return index >= 0 && index < static_cast<std::int32_t>(kNames.size())
               ? kNames[static_cast<std::size_t>(index)]
               : "";
}

namespace engine {
template <>
std::optional<MarkerType> TryParse<MarkerType>(std::string_view text) {
    // The match is exact, including case: "Clock" gives the marker 5, while "clock" gives nullopt.
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (text == kNames[i]) {
            return static_cast<MarkerType>(i);
        }
    }
    return std::nullopt;
}
}  // namespace engine
