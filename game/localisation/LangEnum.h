#pragma once
// The eight languages of the game. A language is written as its enumerator name everywhere: in file
// names, in the stored preference and in log lines.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Tarvix::Lumora::Tools::Localisation {

class LangEnum {
  public:
    enum class Lang : int32_t { en = 0, de = 1, fr = 2, it = 3, ko = 4, jp = 5, es = 6, cn = 7 };
};

using Lang = LangEnum::Lang;

// "en", "de", ... "cn"; "" for a value outside the enumeration.
const char* ToString(LangEnum::Lang lang);

}  // namespace Tarvix::Lumora::Tools::Localisation

namespace engine {
template <class E>
std::optional<E> TryParse(std::string_view text);
// Exact, case-sensitive enumerator names: "de" reads back, "DE" and "ja" do not.
template <>
std::optional<Tarvix::Lumora::Tools::Localisation::LangEnum::Lang>
TryParse<Tarvix::Lumora::Tools::Localisation::LangEnum::Lang>(std::string_view text);
}  // namespace engine
