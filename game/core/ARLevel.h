#pragma once
// The scenario being played. The value names also begin the scenario's scene names
// ("Orlith - MainScene").

#include <cstdint>
#include <optional>
#include <string_view>

enum class ARLevel : std::int32_t {
    Tutorial = 0,
    Haunted = 1,
    Orlith = 2,
};

// The value's name; "" for a value outside the enumeration.
const char* ToString(ARLevel value);

namespace engine {
template <class E>
std::optional<E> TryParse(std::string_view text);
template <>
std::optional<ARLevel> TryParse<ARLevel>(std::string_view text);
}  // namespace engine
