/*
 * Renders log lines for a terminal stream. Write picks the stream and its colour setting by level,
 * puts a prefix before warnings and errors, and passes the message through RenderMarkup. That
 * walks the text once, using ParseTag to recognise tags and a stack of open ones to work out which
 * styles still hold after a closing tag. With colour off the same parsing runs, but no escapes are
 * written.
 */
#include "engine/log/TerminalSink.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <vector>

#include <fmt/format.h>

namespace engine {
namespace {

struct Rgb {
    std::uint8_t r, g, b;
};

struct NamedColour {
    std::string_view name;
    Rgb rgb;
};

constexpr std::array<NamedColour, 23> kNamedColours = {{
    {"aqua", {0x00, 0xff, 0xff}},    {"black", {0x00, 0x00, 0x00}},     {"blue", {0x00, 0x00, 0xff}},
    {"brown", {0xa5, 0x2a, 0x2a}},   {"cyan", {0x00, 0xff, 0xff}},      {"darkblue", {0x00, 0x00, 0xa0}},
    {"fuchsia", {0xff, 0x00, 0xff}}, {"green", {0x00, 0x80, 0x00}},     {"grey", {0x80, 0x80, 0x80}},
    {"gray", {0x80, 0x80, 0x80}},    {"lightblue", {0xad, 0xd8, 0xe6}}, {"lime", {0x00, 0xff, 0x00}},
    {"magenta", {0xff, 0x00, 0xff}}, {"maroon", {0x80, 0x00, 0x00}},    {"navy", {0x00, 0x00, 0x80}},
    {"olive", {0x80, 0x80, 0x00}},   {"orange", {0xff, 0xa5, 0x00}},    {"purple", {0x80, 0x00, 0x80}},
    {"red", {0xff, 0x00, 0x00}},     {"silver", {0xc0, 0xc0, 0xc0}},    {"teal", {0x00, 0x80, 0x80}},
    {"white", {0xff, 0xff, 0xff}},   {"yellow", {0xff, 0xff, 0x00}},
}};

constexpr Rgb kWarningColour{0xff, 0xff, 0x00};
constexpr Rgb kErrorColour{0xff, 0x00, 0x00};
constexpr std::string_view kReset = "\x1b[0m";

enum class TagKind { Colour, Bold, Italic, Size };

struct Tag {
    TagKind kind;
    bool closing = false;
    Rgb colour{};
    std::size_t length = 0;
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower needs a value in the unsigned char range, and a plain char above
               // 0x7f may be negative.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    const int lower = std::tolower(static_cast<unsigned char>(c));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// "#RGB", "#RRGGBB", "#RRGGBBAA" (alpha is ignored) or a colour name, optionally in double quotes.
std::optional<Rgb> ParseColour(std::string_view value) {
    // The length check keeps a lone quote from serving as both ends; an empty quoted value goes on
    // to match no name.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    if (value.empty() || value.front() != '#') {
        for (const NamedColour& named : kNamedColours) {
            if (EqualsNoCase(value, named.name)) {
                return named.rgb;
            }
        }
        return std::nullopt;
    }
    const std::string_view digits = value.substr(1);
    if (digits.size() != 3 && digits.size() != 6 && digits.size() != 8) {
        return std::nullopt;
    }
    if (std::any_of(digits.begin(), digits.end(), [](char c) { return HexDigit(c) < 0; })) {
        return std::nullopt;
    }
    const auto channel = [&](int index) {
        if (digits.size() == 3) {
            // One digit stands for two equal ones, and 17 = 16 + 1 doubles it: "#f80" gives 15 *
            // 17 = 255, 8 * 17 = 136 and 0.
            return static_cast<std::uint8_t>(HexDigit(digits[index]) * 17);
        }
        return static_cast<std::uint8_t>(HexDigit(digits[2 * index]) * 16 + HexDigit(digits[2 * index + 1]));
    };
    return Rgb{channel(0), channel(1), channel(2)};
}

// A number, optionally signed, with an optional fraction and an optional '%' or "px"/"em" unit.
bool IsSize(std::string_view value) {
    if (!value.empty() && (value.front() == '+' || value.front() == '-')) {
        value.remove_prefix(1);
    }
    for (std::string_view unit : {"%", "px", "em"}) {
        // Something must be left before the unit, so a bare "px" is not cut to nothing. At most
        // one unit comes off: "5px%" becomes "5px" and then fails the digit check.
        if (value.size() > unit.size() && EqualsNoCase(value.substr(value.size() - unit.size()), unit)) {
            value.remove_suffix(unit.size());
            break;
        }
    }
    const auto point = value.find('.');
    const std::string_view whole = value.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? "" : value.substr(point + 1);
    const auto digitsOnly = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // "12" and "1.5" pass; ".5" has no whole part and "5." has no fraction, so both fail.
    return !whole.empty() && digitsOnly(whole) && digitsOnly(fraction) &&
           (point == std::string_view::npos || !fraction.empty());
}

// The tag `text` starts with, if it is one of the recognised ones.
std::optional<Tag> ParseTag(std::string_view text) {
    const auto end = text.find('>');
    if (text.empty() || text.front() != '<' || end == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view body = text.substr(1, end - 1);
    Tag tag{};
    // Covers both angle brackets, so RenderMarkup can skip the whole tag by adding this to its
    // index.
    tag.length = end + 1;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    const auto equals = body.find('=');
    const std::string_view name = body.substr(0, equals);
    const bool hasValue = equals != std::string_view::npos;
    if (EqualsNoCase(name, "b") && !hasValue) {
        tag.kind = TagKind::Bold;
    } else if (EqualsNoCase(name, "i") && !hasValue) {
        tag.kind = TagKind::Italic;
    } else if (EqualsNoCase(name, "color") && hasValue != tag.closing) {
        // An opening tag must carry a value and a closing tag must not; the other two mixes end in
        // nullopt.
        tag.kind = TagKind::Colour;
        if (hasValue) {
            const auto colour = ParseColour(body.substr(equals + 1));
            if (!colour) {
                return std::nullopt;
            }
            tag.colour = *colour;
        }
    } else if (EqualsNoCase(name, "size") && hasValue != tag.closing) {
        tag.kind = TagKind::Size;
        if (hasValue && !IsSize(body.substr(equals + 1))) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    return tag;
}

std::string Foreground(Rgb rgb) {
    return fmt::format("\x1b[38;2;{};{};{}m", rgb.r, rgb.g, rgb.b);
}

std::string Opening(const Tag& tag) {
    switch (tag.kind) {
        case TagKind::Colour:
            return Foreground(tag.colour);
        case TagKind::Bold:
            return "\x1b[1m";
        case TagKind::Italic:
            return "\x1b[3m";
        case TagKind::Size:
            break;
    }
    return "";
}

bool IsVisible(const Tag& tag) {
    return tag.kind != TagKind::Size;
}

// The escapes that bring a freshly reset terminal back to the styles of the tags still open.
std::string Reapply(const std::vector<Tag>& open) {
    std::string escapes;
    const auto isOpen = [&](TagKind kind) {
        return std::any_of(open.begin(), open.end(), [kind](const Tag& t) { return t.kind == kind; });
    };
    if (isOpen(TagKind::Bold)) {
        escapes += "\x1b[1m";
    }
    if (isOpen(TagKind::Italic)) {
        escapes += "\x1b[3m";
    }
    // Searching from the back finds the innermost open colour: with blue inside red, closing blue
    // brings red back for the text that follows.
    const auto colour =
        std::find_if(open.rbegin(), open.rend(), [](const Tag& t) { return t.kind == TagKind::Colour; });
    if (colour != open.rend()) {
        escapes += Foreground(colour->colour);
    }
    return escapes;
}

std::string Painted(std::string_view text, Rgb rgb, bool colour) {
    return colour ? Foreground(rgb) + std::string(text) + std::string(kReset) : std::string(text);
}

}  // namespace

std::string RenderMarkup(std::string_view text, bool colour) {
    std::string out;
    out.reserve(text.size());
    std::vector<Tag> open;
    for (std::size_t i = 0; i < text.size();) {
        const std::optional<Tag> tag = text[i] == '<' ? ParseTag(text.substr(i)) : std::nullopt;
        if (!tag) {
            // Text that is not a tag moves on by one character, so right after a stray '<' the
            // next character can still start a real tag.
            out += text[i++];
            continue;
        }
        if (!tag->closing) {
            // Size tags go on the stack too, although they print nothing; otherwise their closing
            // tag would find no match and show up in the output.
            open.push_back(*tag);
            if (colour) {
                out += Opening(*tag);
            }
        } else {
            const auto match =
                std::find_if(open.rbegin(), open.rend(), [&](const Tag& t) { return t.kind == tag->kind; });
            if (match == open.rend()) {
                // A closing tag with nothing to close is kept as typed, with or without colour.
                out.append(text.substr(i, tag->length));
            } else {
                // match is a reverse iterator, and base() of the one after it points at the same
                // element. The matched tag need not be the last: closing bold while a later italic
                // is open removes bold and leaves italic running.
                open.erase(std::next(match).base());
                if (colour && tag->kind != TagKind::Size) {
                    // The reset ends every style, not just the closed one, so Reapply has to
                    // restore those still open.
                    out += kReset;
                    out += Reapply(open);
                }
            }
        }
        i += tag->length;
    }
    // A style left open would run on into whatever the terminal prints next.
    if (colour && std::any_of(open.begin(), open.end(), IsVisible)) {
        out += kReset;
    }
    return out;
}

// Each stream is judged on its own, once, at construction: with stderr sent to a file and stdout
// on a terminal, WhenTerminal colours only the information lines.
TerminalSink::TerminalSink(std::FILE* info, std::FILE* problems, Colour colour)
    : info_(info),
      problems_(problems),
      infoColour_(colour == Colour::Always ||
                  (colour == Colour::WhenTerminal && ::isatty(::fileno(info)) == 1)),
      problemsColour_(colour == Colour::Always ||
                      (colour == Colour::WhenTerminal && ::isatty(::fileno(problems)) == 1)) {}

void TerminalSink::Write(const LogLine& line) {
    const bool isInfo = line.level == LogLevel::Info;
    std::FILE* out = isInfo ? info_ : problems_;
    const bool colour = isInfo ? infoColour_ : problemsColour_;
    std::string text;
    if (line.level == LogLevel::Warning) {
        text = Painted("Warning: ", kWarningColour, colour);
    } else if (line.level == LogLevel::Error) {
        text = Painted("Error: ", kErrorColour, colour);
    }
    text += RenderMarkup(line.text, colour);
    text += '\n';
    // Prefix, message and newline go out in one write, and the flush pushes them past stdio's
    // buffer before the call returns.
    std::fwrite(text.data(), 1, text.size(), out);
    std::fflush(out);
}

}  // namespace engine
