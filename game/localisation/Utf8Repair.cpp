/*
 * Walks the text one code point at a time, copying well-formed sequences byte for byte and writing
 * U+FFFD for each one that U8_NEXT rejects.
 */
#include "game/localisation/Utf8Repair.h"

#include <unicode/utf8.h>

#include <cstdint>

namespace Tarvix::Lumora::Tools::Localisation {

Utf8Repair Utf8Repair::Of(std::string_view text) {
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    Utf8Repair repair;
    repair.text.reserve(text.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int64_t>(text.size());
    int line = 1;
    std::int64_t at = 0;
    while (at < length) {
        const std::int64_t start = at;
        UChar32 c = 0;
        U8_NEXT(bytes, at, length, c);
        if (c < 0) {
            repair.text += kReplacement;
            // The count is tested before it rises, so only the first replacement records its line:
            // a stray byte after one newline gives firstBadLine 2.
            if (repair.replaced++ == 0) {
                repair.firstBadLine = line;
            }
            continue;
        }
        if (c == '\n') {
            ++line;
        }
        repair.text.append(
            text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(at - start)));
    }
    return repair;
}

}  // namespace Tarvix::Lumora::Tools::Localisation
