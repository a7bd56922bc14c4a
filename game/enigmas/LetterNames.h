#pragma once
// How letters are matched with the entities named after them: a prefix is taken out of both names
// ("LetterE2" and "TrapParticleE2" both give "E2").

#include <string>
#include <string_view>

namespace Tarvix::Lumora {

// `text` with every occurrence of `part` taken out; unchanged for an empty part.
inline std::string RemoveEvery(std::string text, std::string_view part) {
    if (part.empty()) {
        return text;
    }
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
        text.erase(at, part.size());
    }
    return text;
}

}  // namespace Tarvix::Lumora
