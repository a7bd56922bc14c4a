/*
 * Works on code points instead of bytes, so that ICU's case and digit tests see whole characters.
 * The name is decoded, its leading underscores are skipped, and the rest is encoded again with a
 * blank put in where a word or a number starts.
 */
#include "game/localisation/StringTools.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <vector>

namespace Tarvix::Lumora::Tools {
namespace {

std::vector<UChar32> CodePoints(const std::string& text) {
    std::vector<UChar32> points;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        // U8_NEXT gives a negative value for an ill-formed sequence. It becomes U+FFFD because
        // U8_APPEND_UNSAFE in Append does not check what it encodes.
        points.push_back(c < 0 ? 0xFFFD : c);
    }
    return points;
}

void Append(std::string& text, UChar32 c) {
    uint8_t buffer[U8_MAX_LENGTH];
    int32_t length = 0;
    U8_APPEND_UNSAFE(buffer, length, c);
    text.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

}  // namespace

std::string StringTools::FormatPropertyName(const std::string& name) {
    std::vector<UChar32> points = CodePoints(name);
    std::size_t first = 0;
    while (first < points.size() && points[first] == U'_') {
        ++first;
    }
    // An empty name or one of underscores alone comes back unchanged; without this return,
    // points[first] would read past the end.
    if (first == points.size()) {
        return name;
    }
    std::string result;
    result.reserve(name.size() + 8);
    Append(result, u_islower(points[first]) ? u_toupper(points[first]) : points[first]);
    for (std::size_t i = first + 1; i < points.size(); ++i) {
        const UChar32 c = points[i];
        const UChar32 previous = points[i - 1];
        // In "_maxHP2" the H follows a small letter and gets a blank, the P follows a capital and
        // gets none, and the 2 follows a letter and gets one: "Max HP 2".
        const bool wordStart = u_isupper(c) && previous != U' ' && !u_isupper(previous);
        const bool numberStart = u_isdigit(c) && previous != U' ' && !u_isdigit(previous);
        if (wordStart || numberStart) {
            result += ' ';
        }
        Append(result, c);
    }
    return result;
}

}  // namespace Tarvix::Lumora::Tools

namespace Tarvix::Lumora::Tools::Extensions {

std::string StringExtensions::FormatPropertyName(const std::string& name) {
    return StringTools::FormatPropertyName(name);
}

}  // namespace Tarvix::Lumora::Tools::Extensions
