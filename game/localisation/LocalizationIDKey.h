#pragma once
// What the two localized text components share: reading a key out of their authored text (in code
// points: the marker test, the cut after the marker, the blank test), the lookup with its warnings,
// and the missing-translation text.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Tarvix::Lumora::Tools::Localisation {
class LocalizationManager;
}

namespace Tarvix::Lumora::Tools::Localisation::detail {

// Empty, or white space only (Unicode White_Space).
bool IsNullOrWhiteSpace(std::string_view text);
// The code-point position of the first `marker`, if any.
std::optional<std::size_t> FindCodePoint(std::string_view text, char16_t marker);
bool StartsWithCodePoint(std::string_view text, char16_t marker);
// The text from code point `position` on; empty when the text is shorter.
std::string SubstringFrom(std::string_view text, std::size_t position);

inline constexpr const char* kLocalisationIdPrefix = "<color=lime>[Localisation ID]</color> ";
inline constexpr const char* kMissingTranslation = "missing translation for key \"{0}\" ";

// kMissingTranslation with the key filled in.
std::string MissingTranslation(std::string_view key);
// The translation of `key`, or, after the two warnings of a miss, nothing.
std::optional<std::string> LookUpTranslation(const LocalizationManager* manager, const std::string& key);
// The key after the marker: from code point p + 2, p the marker's first position (-1 when none).
std::string KeyAfterMarker(std::string_view content, char16_t marker);

}  // namespace Tarvix::Lumora::Tools::Localisation::detail
