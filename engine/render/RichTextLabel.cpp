/*
 * Strips mark-up from label text in one pass from left to right. GetParsedText copies plain
 * characters and hands each '<' to ReadTag, which either describes a known tag, to be skipped up
 * to its end, or returns nothing, and then the '<' is copied as text. Inside noparse, ReadTag is
 * not asked and only the closing noparse tag is looked for.
 */
#include "engine/render/RichTextLabel.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace engine {
namespace {

// The tags the label understands; a tag with any other name is shown as text.
constexpr std::array<std::string_view, 42> kTagNames = {
    "a",           "align",
    "allcaps",     "alpha",
    "b",           "br",
    "color",       "cspace",
    "font",        "font-weight",
    "gradient",    "i",
    "indent",      "line-height",
    "line-indent", "link",
    "lowercase",   "margin",
    "margin-left", "margin-right",
    "mark",        "material",
    "mspace",      "nobr",
    "noparse",     "page",
    "pos",         "rotate",
    "s",           "size",
    "smallcaps",   "space",
    "sprite",      "strikethrough",
    "style",       "sub",
    "sup",         "u",
    "underline",   "uppercase",
    "voffset",     "width",
};

// A tag longer than this is text.
constexpr std::size_t kMaxTagLength = 128;

struct Tag {
    std::string name;  // lower case; "#" for a colour written as <#rrggbb>
    bool closing = false;
    std::size_t end = 0;  // one past '>'
};

// The cast matters: isxdigit is undefined for negative char values, which non-ASCII bytes can be.
bool IsHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// The tag that starts at text[start] == '<', if it is one the label understands.
std::optional<Tag> ReadTag(std::string_view text, std::size_t start) {
    std::size_t close = std::string_view::npos;
    char quote = 0;
    // Looks for the closing '>' at most kMaxTagLength characters after '<'. A '>' inside quotes
    // does not count, and a quote left open finds no end, so the whole is text.
    for (std::size_t i = start + 1; i < text.size() && i - start <= kMaxTagLength; ++i) {
        const char c = text[i];
        if (quote != 0) {
            if (c == quote) {
                quote = 0;
            }
            continue;
        }
        if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            close = i;
            break;
        } else if (c == '<' || c == '\n') {
            return std::nullopt;
        }
    }
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view body = text.substr(start + 1, close - start - 1);
    Tag tag;
    tag.end = close + 1;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    // A short colour tag: <#f00> has three digits and passes, <#ff000> has five and is text.
    if (!tag.closing && !body.empty() && body.front() == '#') {
        const std::string_view digits = body.substr(1);
        const bool sized =
            digits.size() == 3 || digits.size() == 4 || digits.size() == 6 || digits.size() == 8;
        if (!sized || !std::all_of(digits.begin(), digits.end(), IsHex)) {
            return std::nullopt;
        }
        tag.name = "#";
        return tag;
    }
    // The name ends at the first character that is neither a letter nor '-': "font-weight=700"
    // gives "font-weight" and leaves "=700". An empty name, as in "<>", is not in the table.
    std::size_t n = 0;
    while (n < body.size() && (std::isalpha(static_cast<unsigned char>(body[n])) != 0 || body[n] == '-')) {
        tag.name += static_cast<char>(std::tolower(static_cast<unsigned char>(body[n])));
        ++n;
    }
    if (std::find(kTagNames.begin(), kTagNames.end(), tag.name) == kTagNames.end()) {
        return std::nullopt;
    }
    const std::string_view rest = body.substr(n);
    // A closing tag takes nothing after its name, and an opening one needs '=' or a space there,
    // so "</b >" and "<b/>" are text.
    if (tag.closing ? !rest.empty() : !(rest.empty() || rest.front() == '=' || rest.front() == ' ')) {
        return std::nullopt;
    }
    return tag;
}

// The prefix must be in lower case, as only the text is lowered, and `at` must not exceed the text
// size, or the unsigned subtraction wraps.
bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view prefix) {
    if (text.size() - at < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string GetParsedText(std::string_view text) {
    std::string parsed;
    // Enough for any result: a tag adds at most one character and is longer than that itself.
    parsed.reserve(text.size());
    bool noParse = false;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            parsed += text[i++];
            continue;
        }
        // Without a closing tag, the rest of the text is kept as written.
        if (noParse) {
            if (StartsWithNoCase(text, i, "</noparse>")) {
                noParse = false;
                i += std::string_view("</noparse>").size();
            } else {
                parsed += text[i++];
            }
            continue;
        }
        const std::optional<Tag> tag = ReadTag(text, i);
        if (!tag) {
            parsed += text[i++];
            continue;
        }
        if (!tag->closing && tag->name == "br") {
            parsed += '\n';
        } else if (!tag->closing && tag->name == "noparse") {
            noParse = true;
        }
        i = tag->end;
    }
    return parsed;
}

std::string RichTextLabel::GetParsedText() const {
    // The qualifier is needed, because inside the class the plain name finds this member, which
    // takes no argument.
    return richText ? engine::GetParsedText(text) : text;
}

}  // namespace engine
