/*
 * Maps languages to names and back through one array indexed by the enumerator's number, so
 * kLangNames must keep the order of Lang: fr is 2 and kLangNames[2] is "fr".
 */
#include "game/localisation/LangEnum.h"

#include <array>

namespace Tarvix::Lumora::Tools::Localisation {
namespace {

constexpr std::array<const char*, 8> kLangNames = {"en", "de", "fr", "it", "ko", "jp", "es", "cn"};

}  // namespace

const char* ToString(LangEnum::Lang lang) {
    const auto index = static_cast<int32_t>(lang);
    // A number cast to Lang can lie outside 0 to 7 and must not index the array.
    if (index < 0 || index >= static_cast<int32_t>(kLangNames.size())) {
        return "";
    }
    return kLangNames[static_cast<std::size_t>(index)];
}

}  // namespace Tarvix::Lumora::Tools::Localisation

namespace engine {

template <>
std::optional<Tarvix::Lumora::Tools::Localisation::LangEnum::Lang>
TryParse<Tarvix::Lumora::Tools::Localisation::LangEnum::Lang>(std::string_view text) {
    namespace loc = Tarvix::Lumora::Tools::Localisation;
    for (std::size_t i = 0; i < loc::kLangNames.size(); ++i) {
        // The position of the match is the enumerator's value: "ko" is found at 4.
        if (text == loc::kLangNames[i]) {
            return static_cast<loc::LangEnum::Lang>(i);
        }
    }
    return std::nullopt;
}

}  // namespace engine
