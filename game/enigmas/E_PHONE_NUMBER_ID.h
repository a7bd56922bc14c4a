#pragma once
// The keys of the telephone's rotary dial.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Tarvix::Lumora {

enum class E_PHONE_NUMBER_ID : std::int32_t {
    N0 = 0,
    N1 = 1,
    N2 = 2,
    N3 = 3,
    N4 = 4,
    N5 = 5,
    N6 = 6,
    N7 = 7,
    N8 = 8,
    N9 = 9,
    NSTAR = 10,
    NDIESE = 11,
};

// The value's name ("NSTAR"); "" for a value outside the enumeration.
const char* ToString(E_PHONE_NUMBER_ID id);

}  // namespace Tarvix::Lumora

namespace engine {
template <class E>
std::optional<E> TryParse(std::string_view text);
template <>
std::optional<Tarvix::Lumora::E_PHONE_NUMBER_ID> TryParse<Tarvix::Lumora::E_PHONE_NUMBER_ID>(
    std::string_view text);
}  // namespace engine
