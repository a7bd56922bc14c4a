/*
 * Checks how log markup is rendered for a terminal and how the sink spreads messages over two
 * streams. The first two tests call RenderMarkup directly, once removing recognised tags and once
 * turning them into escape codes. The last one writes through a TerminalSink into temporary files
 * and reads them back, which covers prefixes, stream choice and the colour modes together.
 */
#include "engine/log/TerminalSink.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace engine {
namespace {

// Builds the escape sequence for a 24-bit foreground colour.
std::string Fg(int r, int g, int b) {
    return "\x1b[38;2;" + std::to_string(r) + ";" + std::to_string(g) + ";" + std::to_string(b) + "m";
}
// This code clears colour, bold and italic together, so styles that are still open have to be
// written again after it.
const std::string kReset = "\x1b[0m";
const std::string kBold = "\x1b[1m";
const std::string kItalic = "\x1b[3m";

TEST(TerminalMarkup, StrippedWhenNotColouring) {
    // Recognised tags vanish even when they are never closed. Tags with an unknown name, a bad
    // value or a stray space stay as text, as do closing tags with nothing open. Hex colours are
    // accepted with 3, 6 or 8 digits, so #12 and #12345 are kept literally.
    const std::pair<const char*, const char*> cases[] = {
        {"plain text", "plain text"},
        {"<color=red>red</color> text", "red text"},
        {"<color=#f00>a</color><color=#FF0000>b</color><color=#ff000080>c</color>", "abc"},
        {"<COLOR=Orange>x</Color>", "x"},
        {"<color=\"lime\">x</color>", "x"},
        {"<color=red><color=blue>in</color>out</color>", "inout"},
        {"<b>bold</b> and <i>italic</i>", "bold and italic"},
        {"<size=20>big</size><size=150%>bigger</size><size=+2.5>more</size>", "bigbiggermore"},
        {"<color=red>never closed", "never closed"},
        {"a < b and c > d", "a < b and c > d"},
        {"<unknown>x</unknown>", "<unknown>x</unknown>"},
        {"<color=nope>x</color>", "<color=nope>x</color>"},
        {"<color=#12>x<color=#ggg>y<color=#12345>z", "<color=#12>x<color=#ggg>y<color=#12345>z"},
        {"<color>x</color=red>", "<color>x</color=red>"},
        {"<size=big>x</size>", "<size=big>x</size>"},
        {"</b>stray</color>", "</b>stray</color>"},
        {"<<b>x</b>>", "<x>"},
        {"<b >x<color=red", "<b >x<color=red"},
        {"", ""},
    };
    for (const auto& [markup, expected] : cases) {
        EXPECT_EQ(RenderMarkup(markup, false), expected) << markup;
    }
}

TEST(TerminalMarkup, ColouredWithOuterStylesRestored) {
    // Short hex doubles its digits, so #f80 is 255, 136, 0, and the last two of 8 digits have no
    // effect on the output. Closing a tag writes a reset followed by the styles still open, even
    // when tags close out of order. Text left with open styles ends in a single reset, however
    // many there are. Size tags produce no codes, so closing one must not interrupt bold.
    const std::pair<const char*, std::string> cases[] = {
        {"<color=red>a</color>b", Fg(255, 0, 0) + "a" + kReset + "b"},
        {"<color=red>a<color=#00f>b</color>c</color>d",
         Fg(255, 0, 0) + "a" + Fg(0, 0, 255) + "b" + kReset + Fg(255, 0, 0) + "c" + kReset + "d"},
        {"<color=#f80>x</color>", Fg(255, 136, 0) + "x" + kReset},
        {"<color=#1A2b3C>x</color>", Fg(26, 43, 60) + "x" + kReset},
        {"<color=#FFA50080>x</color>", Fg(255, 165, 0) + "x" + kReset},
        {"<color=orange>o<color=lime>l<color=darkblue>d<color=lightblue>b<color=grey>g<color=gray>g",
         Fg(255, 165, 0) + "o" + Fg(0, 255, 0) + "l" + Fg(0, 0, 160) + "d" + Fg(173, 216, 230) + "b" +
             Fg(128, 128, 128) + "g" + Fg(128, 128, 128) + "g" + kReset},
        {"<b>a<color=lime>b</b>c</color>",
         kBold + "a" + Fg(0, 255, 0) + "b" + kReset + Fg(0, 255, 0) + "c" + kReset},
        {"<b><i>x</b>y</i>z", kBold + kItalic + "x" + kReset + kItalic + "y" + kReset + "z"},
        {"<color=red>unclosed", Fg(255, 0, 0) + "unclosed" + kReset},
        {"<size=12>x</size>", "x"},
        {"<size=12><b>x</size>y</b>", kBold + "xy" + kReset},
        {"a < b <unknown>", "a < b <unknown>"},
        {"</color>", "</color>"},
    };
    for (const auto& [markup, expected] : cases) {
        EXPECT_EQ(RenderMarkup(markup, true), expected) << markup;
    }
}

// Rewinding moves to the start and also permits reading after writing on the same stream. The
// character is kept as an int so that EOF differs from every byte value.
std::string Contents(std::FILE* file) {
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        text += static_cast<char>(c);
    }
    return text;
}

TEST(TerminalSink, PrefixesAndStreamsPerLevel) {
    struct Case {
        TerminalSink::Colour mode;
        std::string info;
        std::string problems;
    };
    // Temporary files are not terminals, so WhenTerminal must match Never. With Always, the colour
    // covers just the prefix and is reset before the message, whose own markup is rendered
    // separately. Info has no prefix, and the unknown tag <the> survives in all modes.
    const Case cases[] = {
        {TerminalSink::Colour::Never, "found <the> key\n", "Warning: it is dark\nError: door jammed\n"},
        {TerminalSink::Colour::WhenTerminal, "found <the> key\n",
         "Warning: it is dark\nError: door jammed\n"},
        {TerminalSink::Colour::Always, "found <the> " + kBold + "key" + kReset + "\n",
         Fg(255, 255, 0) + "Warning: " + kReset + "it is " + Fg(128, 128, 128) + "dark" + kReset + "\n" +
             Fg(255, 0, 0) + "Error: " + kReset + "door jammed\n"},
    };
    for (const Case& c : cases) {
        // Fresh files per case keep earlier output out, and having two shows that warnings and
        // errors share a stream apart from info.
        std::FILE* info = std::tmpfile();
        std::FILE* problems = std::tmpfile();
        ASSERT_NE(info, nullptr);
        ASSERT_NE(problems, nullptr);
        TerminalSink sink(info, problems, c.mode);
        sink.Write({LogLevel::Info, "found <the> <b>key</b>"});
        sink.Write({LogLevel::Warning, "it is <color=grey>dark</color>"});
        sink.Write({LogLevel::Error, "door jammed"});
        EXPECT_EQ(Contents(info), c.info);
        EXPECT_EQ(Contents(problems), c.problems);
        std::fclose(info);
        std::fclose(problems);
    }
}

}  // namespace
}  // namespace engine
