/*
 * Scans the text once, gathering plain characters in a pending string and cutting a run whenever
 * the look changes or a line ends. Colours and sizes are stacks and bold and italic are counters,
 * all starting from the base style, so nested tags return to what surrounded them. A tag that is
 * unknown or has an unusable value changes nothing and stays in the text as written.
 */
#include "frontend/text/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace lumora::frontend {
namespace {

// The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes of
// UTF-8 text can be where char is signed.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Takes a hex colour or one of the names below, in any letter case, with or without quotes around
// it. No value means that the caller should treat the tag as text.
std::optional<engine::Color> ParseColor(std::string_view value) {
    if (!value.empty() && (value.front() == '"' || value.front() == '\'')) {
        value.remove_prefix(1);
    }
    // Emptiness is tested again because a value of a single quote mark has just lost its only
    // character.
    if (!value.empty() && (value.back() == '"' || value.back() == '\'')) {
        value.remove_suffix(1);
    }
    if (!value.empty() && value.front() == '#') {
        value.remove_prefix(1);
        unsigned digits[8] = {0, 0, 0, 0, 0, 0, 15, 15};
        const std::size_t n = value.size();
        if (n != 3 && n != 4 && n != 6 && n != 8) {
            return std::nullopt;
        }
        for (std::size_t i = 0; i < n; ++i) {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(value[i])));
            if (c >= '0' && c <= '9') {
                digits[i] = static_cast<unsigned>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                digits[i] = static_cast<unsigned>(c - 'a' + 10);
            } else {
                return std::nullopt;
            }
        }
        // Short forms repeat each digit, which is the same as multiplying by 17: in #f80 the 8
        // becomes 0x88, or 136. Long forms join two digits: in #ff8000 the 80 becomes 8 * 16 + 0 =
        // 128.
        auto channel = [&](std::size_t i) {
            if (n <= 4) {
                return static_cast<float>(digits[i] * 17) / 255.0f;
            }
            return static_cast<float>(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
        };
        engine::Color color{channel(0), channel(1), channel(2), 1};
        // Only the four and eight digit forms carry an opacity; the others stay opaque.
        if (n == 4 || n == 8) {
            color.a = channel(3);
        }
        return color;
    }
    static const std::pair<const char*, engine::Color> kNames[] = {
        {"white", {1, 1, 1, 1}},    {"black", {0, 0, 0, 1}},         {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}}, {"lime", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},   {"orange", {1, 0.5f, 0, 1}},     {"purple", {0.63f, 0.13f, 0.94f, 1}},
        {"cyan", {0, 1, 1, 1}},     {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"magenta", {1, 0, 1, 1}},
    };
    const std::string name = Lower(value);
    for (const auto& [known, color] : kNames) {
        if (name == known) {
            return color;
        }
    }
    return std::nullopt;
}

// The whole string has to be a number: "12px", " 12" and an empty value all give nothing.
std::optional<float> ParseNumber(std::string_view s) {
    float value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc{} || end != s.data() + s.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const RunStyle& base, bool markup) {
    std::vector<TextRun> runs;
    if (!markup) {
        runs.push_back({std::string(text), base.color, base.bold, base.italic, base.size, false});
        return runs;
    }
    // The base entries at the bottom are never popped, so back() is valid even after stray closing
    // tags.
    std::vector<engine::Color> colors{base.color};
    std::vector<float> sizes{base.size};
    int bold = base.bold ? 1 : 0;
    int italic = base.italic ? 1 : 0;
    bool noparse = false;
    std::string pending;
    // Has to run before a look changes, since it stamps the pending text with the look in force at
    // that moment. With a line break it adds a run even for empty text, which is how blank lines
    // survive.
    auto flush = [&](bool lineBreak) {
        if (!pending.empty() || lineBreak) {
            runs.push_back(
                {std::move(pending), colors.back(), bold > 0, italic > 0, sizes.back(), lineBreak});
            pending.clear();
        }
    };
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            flush(true);
            ++i;
            continue;
        }
        if (c != '<') {
            pending += c;
            ++i;
            continue;
        }
        // With no '>' left, no later '<' can form a tag either, so the rest is taken as text in
        // one go.
        const std::size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos) {
            pending += text.substr(i);
            break;
        }
        const std::string_view inside = text.substr(i + 1, close - i - 1);
        const bool closing = !inside.empty() && inside.front() == '/';
        std::string_view body = closing ? inside.substr(1) : inside;
        std::string_view value;
        if (const std::size_t eq = body.find('='); eq != std::string_view::npos) {
            value = body.substr(eq + 1);
            body = body.substr(0, eq);
        }
        const std::string tag = Lower(body);
        bool known = true;
        // Inside noparse only its own closing tag counts. Line breaks are handled further up and
        // still cut runs there.
        if (noparse) {
            known = closing && tag == "noparse";
            if (known) {
                noparse = false;
            }
        } else if (tag == "noparse" && !closing) {
            noparse = true;
        } else if (tag == "br" && !closing) {
            flush(true);
        } else if (tag == "b") {
            flush(false);
            // Counting lets "<b>a<b>b</b>c</b>" keep c bold, as the count only falls from 2 to 1.
            // It stops at zero, so surplus closing tags cannot cancel a later opening one.
            bold += closing ? (bold > 0 ? -1 : 0) : 1;
        } else if (tag == "i") {
            flush(false);
            italic += closing ? (italic > 0 ? -1 : 0) : 1;
        } else if (tag == "color" && closing) {
            flush(false);
            if (colors.size() > 1) {
                colors.pop_back();
            }
        } else if (tag == "color") {
            const auto color = ParseColor(value);
            known = color.has_value();
            // The flush waits for a valid colour, so a rejected tag does not split the text around
            // it.
            if (known) {
                flush(false);
                colors.push_back(*color);
            }
        } else if (tag == "size" && closing) {
            flush(false);
            if (sizes.size() > 1) {
                sizes.pop_back();
            }
        } else if (tag == "size") {
            std::string_view number = value;
            const bool percent = !number.empty() && number.back() == '%';
            if (percent) {
                number.remove_suffix(1);
            }
            const auto parsed = ParseNumber(number);
            known = parsed.has_value() && *parsed > 0;
            if (known) {
                flush(false);
                // A percentage is taken of the base size, not of the enclosing tag's: with a base
                // of 20, 50% gives 10 even inside <size=40>.
                sizes.push_back(percent ? base.size * *parsed / 100.0f : *parsed);
            }
        } else {
            known = false;
        }
        if (known) {
            i = close + 1;
        } else {
            // Only the '<' is taken as text and the scan goes on right behind it. In "a<3
            // <b>x</b>" the first candidate is "3 <b", which is no tag, yet the real <b> is still
            // found.
            pending += c;
            ++i;
        }
    }
    flush(false);
    return runs;
}

}  // namespace lumora::frontend
