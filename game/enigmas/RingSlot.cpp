/*
 * Converts fingers to their names and back, with ToString as the single source of the names.
 */
#include "game/enigmas/RingSlot.h"

const char* ToString(Finger value) {
    switch (value) {
        case Finger::Thumb:
            return "Thumb";
        case Finger::Index:
            return "Index";
        case Finger::Ring:
            return "Ring";
        case Finger::Pinky:
            return "Pinky";
    }
    return "";
}

namespace engine {
template <>
std::optional<::Finger> TryParse<::Finger>(std::string_view text) {
    // The match is exact, case included: "Index" gives Finger::Index, "index" gives nullopt. A new
    // finger must be added to this list as well as to the switch.
    for (const ::Finger finger : {::Finger::Thumb, ::Finger::Index, ::Finger::Ring, ::Finger::Pinky}) {
        if (text == ToString(finger)) {
            return finger;
        }
    }
    return std::nullopt;
}
}  // namespace engine
