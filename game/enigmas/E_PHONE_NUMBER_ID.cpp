/*
 * Converts dial keys to their names and back. Both directions rest on one table, so the text
 * ToString gives for a key is the text TryParse accepts for it.
 */
#include "game/enigmas/E_PHONE_NUMBER_ID.h"

#include <array>

namespace Tarvix::Lumora {
namespace {

// Indexed by the enum's numeric value, so the order must follow the enumeration: NSTAR is 10 and
// reads kNames[10].
constexpr std::array<const char*, 12> kNames = {"N0", "N1", "N2", "N3", "N4",    "N5",
                                                "N6", "N7", "N8", "N9", "NSTAR", "NDIESE"};

}  // namespace

const char* ToString(E_PHONE_NUMBER_ID id) {
    const auto index = static_cast<std::int32_t>(id);
    if (index < 0 || index >= static_cast<std::int32_t>(kNames.size())) {
        return "";
    }
    return kNames[static_cast<std::size_t>(index)];
}

}  // namespace Tarvix::Lumora

namespace engine {
template <>
std::optional<Tarvix::Lumora::E_PHONE_NUMBER_ID> TryParse<Tarvix::Lumora::E_PHONE_NUMBER_ID>(
    std::string_view text) {
    // Matching is exact and case-sensitive: "N7" gives N7, while "n7" or "7" reaches the end and
    // gives nullopt. NDIESE bounds the loop, so it must stay the highest value.
    for (std::int32_t i = 0; i <= static_cast<std::int32_t>(Tarvix::Lumora::E_PHONE_NUMBER_ID::NDIESE); ++i) {
        const auto id = static_cast<Tarvix::Lumora::E_PHONE_NUMBER_ID>(i);
        if (text == Tarvix::Lumora::ToString(id)) {
            return id;
        }
    }
    return std::nullopt;
}
}  // namespace engine
