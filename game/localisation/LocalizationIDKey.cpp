/*
 * Reads keys out of authored UTF-8 text and looks up their translations. The text helpers share
 * one walk over code points and count positions in code points, not bytes, so a marker behind an
 * accented letter is still cut correctly. KeyAfterMarker joins the search and the cut;
 * LookUpTranslation then takes a key to the manager's current table.
 */
#include "game/localisation/LocalizationIDKey.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

#include <fmt/format.h>

#include "engine/log/Debug.h"
#include "game/localisation/LocalizationManager.h"

namespace Tarvix::Lumora::Tools::Localisation::detail {

namespace {

// Walks the code points of `text`; `visit(codePoint, byteOffset)` returns false to stop.
template <class Visit>
void ForEachCodePoint(std::string_view text, Visit visit) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    for (std::int32_t i = 0; i < length;) {
        const std::int32_t at = i;
        UChar32 c;
        // U8_NEXT moves `i` past the sequence it read and gives a negative value for ill-formed
        // bytes, which still count as a position.
        U8_NEXT(bytes, i, length, c);
        if (!visit(c, static_cast<std::size_t>(at))) {
            return;
        }
    }
}

}  // namespace

bool IsNullOrWhiteSpace(std::string_view text) {
    // Stays true when there is nothing to visit, so empty text is blank. Ill-formed bytes are not
    // white space and end the walk with false.
    bool blank = true;
    ForEachCodePoint(text, [&](UChar32 c, std::size_t) {
        blank = c >= 0 && u_isUWhiteSpace(c);
        return blank;
    });
    return blank;
}

std::optional<std::size_t> FindCodePoint(std::string_view text, char16_t marker) {
    std::optional<std::size_t> found;
    std::size_t position = 0;
    ForEachCodePoint(text, [&](UChar32 c, std::size_t) {
        if (c == static_cast<UChar32>(marker)) {
            found = position;
            return false;
        }
        ++position;
        return true;
    });
    return found;
}

bool StartsWithCodePoint(std::string_view text, char16_t marker) {
    const auto found = FindCodePoint(text, marker);
    return found && *found == 0;
}

std::string SubstringFrom(std::string_view text, std::size_t position) {
    std::size_t index = 0;
    std::optional<std::size_t> start;
    ForEachCodePoint(text, [&](UChar32, std::size_t offset) {
        // Only existing code points are visited, so a position at or past the end leaves `start`
        // unset and gives an empty string.
        if (index == position) {
            start = offset;
            return false;
        }
        ++index;
        return true;
    });
    return start ? std::string(text.substr(*start)) : std::string();
}

std::string MissingTranslation(std::string_view key) {
    // The key goes in as an argument, so braces inside it are printed and not read as
    // placeholders.
    return fmt::format(fmt::runtime(kMissingTranslation), key);
}

std::optional<std::string> LookUpTranslation(const LocalizationManager* manager, const std::string& key) {
    std::string failure;
    if (manager == nullptr) {
        failure = "No localization manager";
    } else {
        const auto& table = manager->KeyValuesLang();
        const auto entry = table.find(key);
        if (entry == table.end()) {
            // A missing manager, an absent key and an empty text all end in the same two warnings
            // and no value; only the second line tells them apart.
            failure = "The given key '" + key + "' was not present in the dictionary.";
        } else if (entry->second.empty()) {
            failure = "Missing translation";
        } else {
            return entry->second;
        }
    }
    engine::Debug::LogWarning(std::string(kLocalisationIdPrefix) + MissingTranslation(key));
    engine::Debug::LogWarning(std::string(kLocalisationIdPrefix) + failure);
    return std::nullopt;
}

std::string KeyAfterMarker(std::string_view content, char16_t marker) {
    const auto found = FindCodePoint(content, marker);
    // Skips the marker and the character after it: "#:menu" has the marker at 0 and gives "menu"
    // from 2. In "ä#:menu" it is at 1, so the cut is at code point 3, which is byte 4. Without a
    // marker just the first code point is dropped.
    const std::size_t from = found ? *found + 2 : 1;
    return SubstringFrom(content, from);
}

}  // namespace Tarvix::Lumora::Tools::Localisation::detail
