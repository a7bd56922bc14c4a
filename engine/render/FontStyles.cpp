/*
 * Turns style flags and alignments into text and back, with one name table for each so that
 * writing and reading share their spellings. Styles are combined flag by flag, while an alignment
 * must match a single entry whole. Matching is case-sensitive.
 */
#include "engine/render/FontStyles.h"

#include <iterator>
#include <utility>

namespace engine {
namespace {

// The order here is the order of names in the output. Normal is left out because it has no bit to
// test, so both directions handle it separately.
constexpr std::pair<FontStyles, const char*> kStyleNames[] = {
    {FontStyles::Bold, "Bold"},
    {FontStyles::Italic, "Italic"},
    {FontStyles::Underline, "Underline"},
    {FontStyles::LowerCase, "LowerCase"},
    {FontStyles::UpperCase, "UpperCase"},
    {FontStyles::SmallCaps, "SmallCaps"},
    {FontStyles::Strikethrough, "Strikethrough"},
};

constexpr std::pair<TextAlignment, const char*> kAlignmentNames[] = {
    {TextAlignment::TopLeft, "TopLeft"},
    {TextAlignment::Top, "Top"},
    {TextAlignment::TopRight, "TopRight"},
    {TextAlignment::TopJustified, "TopJustified"},
    {TextAlignment::Left, "Left"},
    {TextAlignment::Center, "Center"},
    {TextAlignment::Right, "Right"},
    {TextAlignment::Justified, "Justified"},
    {TextAlignment::BottomLeft, "BottomLeft"},
    {TextAlignment::Bottom, "Bottom"},
    {TextAlignment::BottomRight, "BottomRight"},
    {TextAlignment::BottomJustified, "BottomJustified"},
};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') {
        s.remove_prefix(1);
    }
    while (!s.empty() && s.back() == ' ') {
        s.remove_suffix(1);
    }
    return s;
}

}  // namespace

std::string ToString(FontStyles styles) {
    if (styles == FontStyles::Normal) {
        return "Normal";
    }
    std::string text;
    // Tracks the bits not yet named: 1 + 64 + 128 gives "Bold, Strikethrough", leaves 128 and ends
    // as "Bold, Strikethrough, 128".
    auto rest = static_cast<std::int32_t>(styles);
    for (const auto& [flag, name] : kStyleNames) {
        if (HasStyle(styles, flag)) {
            text += text.empty() ? "" : ", ";
            text += name;
            rest &= ~static_cast<std::int32_t>(flag);
        }
    }
    if (rest != 0) {
        text += text.empty() ? "" : ", ";
        text += std::to_string(rest);
    }
    return text;
}

const char* ToString(TextAlignment alignment) {
    for (const auto& [value, name] : kAlignmentNames) {
        if (value == alignment) {
            return name;
        }
    }
    return "";
}

template <>
std::optional<FontStyles> TryParse<FontStyles>(std::string_view text) {
    // Normal is accepted only as the whole text; "Normal, Bold" fails in the loop because the
    // table has no such name.
    if (Trim(text) == "Normal") {
        return FontStyles::Normal;
    }
    FontStyles styles = FontStyles::Normal;
    while (true) {
        const auto comma = text.find(',');
        // Without a comma, find gives npos and substr takes all that remains, which makes this the
        // last part.
        const std::string_view part = Trim(text.substr(0, comma));
        bool known = false;
        for (const auto& [flag, name] : kStyleNames) {
            if (part == name) {
                // Flags are merged with OR, so order and repeats do not matter: "Bold, Bold" is
                // just Bold.
                styles |= flag;
                known = true;
            }
        }
        // An empty part matches no name, so empty text and a trailing comma are both refused.
        if (!known) {
            return std::nullopt;
        }
        if (comma == std::string_view::npos) {
            return styles;
        }
        text.remove_prefix(comma + 1);
    }
}

template <>
std::optional<TextAlignment> TryParse<TextAlignment>(std::string_view text) {
    // Nothing is trimmed here, so " Top" is not recognized.
    for (const auto& [value, name] : kAlignmentNames) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace engine
