/*
 * Maps each scenario to its name and back; parsing compares against ToString itself, so both
 * directions share one spelling.
 */
#include "game/core/ARLevel.h"

const char* ToString(ARLevel value) {
    switch (value) {
        case ARLevel::Tutorial:
            return "Tutorial";
        case ARLevel::Haunted:
            return "Haunted";
        case ARLevel::Orlith:
            return "Orlith";
    }
    return "";
}

namespace engine {
template <>
std::optional<ARLevel> TryParse<ARLevel>(std::string_view text) {
    // A new scenario has to join this list as well as the switch, or its name will not parse.
    for (const ARLevel level : {ARLevel::Tutorial, ARLevel::Haunted, ARLevel::Orlith}) {
        if (text == ToString(level)) {
            return level;
        }
    }
    return std::nullopt;
}
}  // namespace engine
