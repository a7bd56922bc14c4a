/*
 * Converts flag values to bool and to text and back; parsing compares against ToString, so both
 * directions share one spelling.
 */
#include "game/gameplay/FlagValue.h"

namespace Tarvix::Lumora {

bool FlagValue::ValueToBool(Value value) {
    // A number outside the enumeration reads as false.
    return value == Value::True;
}

const char* ToString(FlagValue::Value value) {
    switch (value) {
        case FlagValue::Value::False:
            return "False";
        case FlagValue::Value::True:
            return "True";
    }
    return "";
}

}  // namespace Tarvix::Lumora

namespace engine {

template <>
std::optional<Tarvix::Lumora::FlagValue::Value> TryParse<Tarvix::Lumora::FlagValue::Value>(
    std::string_view text) {
    using Tarvix::Lumora::FlagValue;
    for (FlagValue::Value value : {FlagValue::Value::False, FlagValue::Value::True}) {
        // The match is exact and case-sensitive: "True" parses, "true" gives nullopt.
        if (text == Tarvix::Lumora::ToString(value)) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace engine
