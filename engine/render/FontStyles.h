#pragma once
// Style flags and alignments of rich-text labels.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class FontStyles : std::int32_t {
    Normal = 0,
    Bold = 1,
    Italic = 2,
    Underline = 4,
    LowerCase = 8,
    UpperCase = 16,
    SmallCaps = 32,
    Strikethrough = 64,
};

constexpr FontStyles operator|(FontStyles a, FontStyles b) {
    return static_cast<FontStyles>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr FontStyles operator&(FontStyles a, FontStyles b) {
    return static_cast<FontStyles>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr FontStyles operator^(FontStyles a, FontStyles b) {
    return static_cast<FontStyles>(static_cast<std::int32_t>(a) ^ static_cast<std::int32_t>(b));
}
constexpr FontStyles operator~(FontStyles a) {
    return static_cast<FontStyles>(~static_cast<std::int32_t>(a));
}
constexpr FontStyles& operator|=(FontStyles& a, FontStyles b) {
    return a = a | b;
}
constexpr FontStyles& operator&=(FontStyles& a, FontStyles b) {
    return a = a & b;
}
constexpr FontStyles& operator^=(FontStyles& a, FontStyles b) {
    return a = a ^ b;
}
// Whether every flag of `flags` is set in `styles` (false for Normal).
constexpr bool HasStyle(FontStyles styles, FontStyles flags) {
    return flags != FontStyles::Normal && (styles & flags) == flags;
}

// Horizontal placement in the low byte, vertical in the next: Left 1, Center 2, Right 4,
// Justified 8; Top 256, Middle 512, Bottom 1024.
enum class TextAlignment : std::int32_t {
    TopLeft = 257,
    Top = 258,
    TopRight = 260,
    TopJustified = 264,
    Left = 513,
    Center = 514,
    Right = 516,
    Justified = 520,
    BottomLeft = 1025,
    Bottom = 1026,
    BottomRight = 1028,
    BottomJustified = 1032,
};

// Flag names joined by ", " in value order ("Bold, Italic"); "Normal" for none; bits without a
// name are written as a number at the end.
std::string ToString(FontStyles styles);
// Enumerator names; a value outside the enumeration gives "".
const char* ToString(TextAlignment alignment);

template <class E>
std::optional<E> TryParse(std::string_view text);
// Reads back what ToString writes: names separated by commas (spaces around them ignored).
template <>
std::optional<FontStyles> TryParse<FontStyles>(std::string_view text);
template <>
std::optional<TextAlignment> TryParse<TextAlignment>(std::string_view text);

}  // namespace engine
