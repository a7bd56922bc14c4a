/*
 * Checks how a language file becomes a table of keys and texts: reading the packaged file,
 * repairing bytes that are not UTF-8, splitting the text into lines and cutting each line into key
 * and text. The line tests need no runtime, while the rest use a fixture for its log, its frames
 * and a behaviour to run the routines on. ReadFileAtLocation leaves its result in the static
 * CSVReader::file and ParseFile in CSVReader::dictionary, so tests put stale values there first. A
 * slow cut written here serves as the reference for random lines.
 */
#include "game/localisation/CSVReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/testing.h"

namespace Tarvix::Lumora::Tools::Localisation {
namespace {

using engine::LogLevel;
using Entry = CSVReader::Entry;

// The cut goes by position and knows no CSV quoting, so doubled quotes stay doubled and inner
// quotes need no escape. With three fields the two results overlap: from "a","b","c" the key runs
// to the last separator and the text starts at the first.
TEST(CSVReaderLines, CutKeyAndTextByPosition) {
    struct Case {
        std::string line;
        Entry entry;
    };
    // A backslash cannot be escaped. In the path case the first backslash is followed by another
    // and stays, while the second one and the n become a line feed, which leaves "ew" on a new
    // line. Keys are not converted, so the key case keeps its backslash and n.
    const Case cases[] = {
        {R"("title","The clock")", {"title", "The clock"}},
        {"\"title\",\"The clock\"\r", {"title", "The clock"}},
        {"\xEF\xBB\xBF\"title\",\"The clock\"", {"title", "The clock"}},
        {R"("hint","First line\nSecond line")", {"hint", "First line\nSecond line"}},
        {R"("path","C:\\new")",
         {"path",
          "C:\\\n"
          "ew"}},
        {R"("quote","He said ""hello"" twice")", {"quote", "He said \"\"hello\"\" twice"}},
        {R"("size","5" tall")", {"size", "5\" tall"}},
        {R"("list","one, two, three")", {"list", "one, two, three"}},
        {R"("odd","x,"y")", {"odd", "x,\"y"}},
        {R"("a,b","text")", {"a,b", "text"}},
        {R"("key\n","text")", {"key\\n", "text"}},
        {R"("empty","")", {"empty", ""}},
        {R"("","orphan")", {"", "orphan"}},
        {R"("a","b","c")", {"a\",\"b", "b\",\"c"}},
        {R"("greeting","こんにちは、探偵さん")", {"greeting", "こんにちは、探偵さん"}},
        {R"(  "spaced" , "kept")", {"", ""}},
        // The two halves of a cell that holds a real line break.
        {R"("broken","first half)", {"broken", ""}},
        {R"(second half")", {"", ""}},
        // Lines without the two-field shape.
        {"", {"", ""}},
        {"\r", {"", ""}},
        {"title,The clock", {"", ""}},
        {R"("title")", {"", ""}},
        {R"(title",")", {"", ""}},
        {R"(",")", {"", ""}},
        {"\"", {"", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Entry entry = CSVReader::SplitLine(c.line);
        EXPECT_EQ(entry.key, c.entry.key);
        EXPECT_EQ(entry.value, c.entry.value);
    }
}

// The cut as the rule reads, written the slow way: after the first quote up to the last `","`, and
// after the first `,"` up to the last quote, with each backslash-n a line feed.
Entry CutTheSlowWay(std::string_view line) {
    Entry entry;
    // Without a comma directly followed by a quote there is neither key nor text. A blank between
    // the two is enough to lose the whole line.
    const std::size_t opening = line.find(",\"");
    if (opening == std::string_view::npos) {
        return entry;
    }
    const std::size_t firstQuote = line.find('"');
    const std::size_t lastSeparator = line.rfind("\",\"");
    // In a line that is just "," the separator starts at the first quote itself, and the length
    // below would wrap round to a huge number. The npos test is needed as well, because npos is
    // greater than any position.
    if (lastSeparator != std::string_view::npos && lastSeparator > firstQuote) {
        entry.key = line.substr(firstQuote + 1, lastSeparator - firstQuote - 1);
    }
    const std::size_t lastQuote = line.rfind('"');
    // The last quote may be the one that opens the text. In "broken","first half the comma is at 8
    // and the last quote at 9, less than 10, so the text stays empty instead of getting a wrapped
    // length.
    if (lastQuote >= opening + 2) {
        const std::string_view text = line.substr(opening + 2, lastQuote - opening - 2);
        for (std::size_t i = 0; i < text.size(); ++i) {
            // A backslash at the very end has no partner and is copied as it is.
            if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
                entry.value += '\n';
                ++i;
            } else {
                entry.value += text[i];
            }
        }
    }
    return entry;
}

class CSVReaderTest : public engine::testing::RuntimeTest {
  protected:
    // Empty on purpose: a routine needs a behaviour to run on.
    class Host : public engine::Behaviour {};

    void TearDown() override {
        // The files are real ones on disk, so they are removed before another test can read them.
        std::filesystem::remove_all(engine::Application::streamingAssetsPath() + "/Localization");
        RuntimeTest::TearDown();
    }

    Host& MakeHost() { return engine::Entity::Create("Reader").AddComponent<Host>(); }

    std::string Warning(int line, const std::string& key) const {
        return "<color=yellow>[CSV Reader]</color> Line " + std::to_string(line) + " repeats the key \"" +
               key + "\"; keeping the first entry.";
    }
};

TEST_F(CSVReaderTest, ParsesWholeFilesAndRejectsRepeatedKeys) {
    struct Case {
        const char* what;
        std::string text;
        CSVReader::Table table;
        std::vector<std::string> warnings;
    };
    const Case cases[] = {
        {"empty file", "", {{"", ""}}, {}},
        {"one line, no final break", R"("a","A")", {{"a", "A"}}, {}},
        {"final line break", "\"a\",\"A\"\n\"b\",\"B\"\n", {{"a", "A"}, {"b", "B"}, {"", ""}}, {}},
        {"carriage returns", "\"a\",\"A\"\r\n\"b\",\"B\"\r\n", {{"a", "A"}, {"b", "B"}, {"", ""}}, {}},
        {"byte-order mark", "\xEF\xBB\xBF\"a\",\"A\"\n\"b\",\"B\"", {{"a", "A"}, {"b", "B"}}, {}},
        {"header line", "\"Key\",\"Text\"\n\"a\",\"A\"", {{"Key", "Text"}, {"a", "A"}}, {}},
        {"repeated key",
         "\"a\",\"first\"\n\"b\",\"B\"\n\"a\",\"second\"",
         {{"a", "first"}, {"b", "B"}},
         {"a@3"}},
        {"line break inside a cell",
         "\"a\",\"one\ntwo\"\n\"b\",\"B\"\n",
         {{"a", ""}, {"", ""}, {"b", "B"}},
         {"@4"}},
        {"blank lines", "\"a\",\"A\"\n\n\"b\",\"B\"\n\n", {{"a", "A"}, {"", ""}, {"b", "B"}}, {"@4", "@5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        EXPECT_EQ(CSVReader::ParseText(c.text), c.table);
        std::vector<std::string> expected;
        for (const std::string& w : c.warnings) {
            const auto at = w.find('@');
            expected.push_back(Warning(std::stoi(w.substr(at + 1)), w.substr(0, at)));
        }
        EXPECT_EQ(log.Texts(LogLevel::Warning), expected);
        EXPECT_TRUE(log.Texts(LogLevel::Info).empty());
    }
}

TEST_F(CSVReaderTest, ParseFileInstallsTheTableAndEndsOnTheNextFrame) {
    // The stale entry must be gone afterwards: the parsed table replaces the dictionary and is not
    // merged into it.
    CSVReader::dictionary = {{"stale", "old"}};
    const std::string text = "\"a\",\"A\"\n\"b\",\"B\\nC\"";
    const engine::RoutineHandle parse = MakeHost().StartRoutine(CSVReader::ParseFile(text));

    // Checked before any Tick, because the routine does its work as soon as it is started and only
    // its end waits for the next frame.
    EXPECT_EQ(CSVReader::dictionary, (CSVReader::Table{{"a", "A"}, {"b", "B\nC"}}));
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (std::vector<std::string>{
                  "2", "<color=yellow>[CSV Reader]</color>" + text + " translation is parsed"}));
    EXPECT_TRUE(parse.IsRunning());
    Tick();
    EXPECT_FALSE(parse.IsRunning());
}

TEST_F(CSVReaderTest, ReadsThePackagedFileOfALanguage) {
    const std::string folder = engine::Application::streamingAssetsPath() + "/Localization";
    EXPECT_EQ(CSVReader::GetPath(Lang::de), folder + "/de.csv");
    EXPECT_EQ(CSVReader::GetPath(Lang::cn), folder + "/cn.csv");
    ASSERT_TRUE(engine::Files::CreateDirectory(folder));
    ASSERT_TRUE(engine::Files::WriteAllText(folder + "/jp.csv", "\xEF\xBB\xBF\"a\",\"A\""));
    // A leftover value shows that the read overwrites the text. The byte-order mark written above
    // must not come back with it.
    CSVReader::file = "stale";

    MakeHost().StartRoutine(CSVReader::ReadFileAtLocation(Lang::jp));

    EXPECT_EQ(CSVReader::file, "\"a\",\"A\"");
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{"<color=yellow>[CSV Reader]</color>" + folder + "/jp.csv"});
}

// Bytes that are not UTF-8 never reach the texts: each bad sequence shows as U+FFFD, and one warning
// names the file and the first line that holds one.
TEST_F(CSVReaderTest, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    const std::string folder = engine::Application::streamingAssetsPath() + "/Localization";
    ASSERT_TRUE(engine::Files::CreateDirectory(folder));
    const std::string fffd = "\xEF\xBF\xBD";
    struct Case {
        const char* what;
        std::string bytes;
        std::string text;
        int firstBadLine;  // 0: no warning
    };
    const Case cases[] = {
        {"well-formed", "\"a\",\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x94\x91\"",
         "\"a\",\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x94\x91\"", 0},
        {"saved as Latin-1", "\"a\",\"A\"\n\"b\",\"caf\xE9 cr\xE8me\"",
         "\"a\",\"A\"\n\"b\",\"caf" + fffd + " cr" + fffd + "me\"", 2},
        {"cut-off sequences", "\"a\",\"A\"\n\"b\",\"B\"\n\"c\",\"\xE2\x82\"\n\"d\",\"\xF0\x9F\x94",
         "\"a\",\"A\"\n\"b\",\"B\"\n\"c\",\"" + fffd + "\"\n\"d\",\"" + fffd, 3},
        {"stray continuation byte", "\"a\",\"\x80\x80x\"", "\"a\",\"" + fffd + fffd + "x\"", 1},
        {"overlong and surrogate", "\"a\",\"\xC0\xAF\xED\xA0\x80\"",
         "\"a\",\"" + fffd + fffd + fffd + fffd + fffd + "\"", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        ASSERT_TRUE(engine::Files::WriteAllText(folder + "/fr.csv", c.bytes));
        MakeHost().StartRoutine(CSVReader::ReadFileAtLocation(Lang::fr));
        EXPECT_EQ(CSVReader::file, c.text);
        std::vector<std::string> warnings;
        if (c.firstBadLine > 0) {
            warnings.push_back("<color=yellow>[CSV Reader]</color> " + folder +
                               "/fr.csv is not valid UTF-8 (first at line " + std::to_string(c.firstBadLine) +
                               "); each bad sequence reads as U+FFFD.");
        }
        EXPECT_EQ(log.Texts(LogLevel::Warning), warnings);
    }
}

// A damaged file of very many blank or repeated lines lists a few of them, then counts the rest.
TEST_F(CSVReaderTest, ManyRepeatedLinesLogAFewWarningsAndOneSummary) {
    std::string text = "\"a\",\"A\"\n";
    for (int i = 0; i < 200000; ++i) {
        text += i % 2 == 0 ? "\n" : "\"a\",\"again\"\n";
    }
    const CSVReader::Table table = CSVReader::ParseText(text);
    EXPECT_EQ(table, (CSVReader::Table{{"a", "A"}, {"", ""}}));
    const std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 6u);
    EXPECT_EQ(warnings[0], Warning(3, "a"));
    EXPECT_EQ(warnings[1], Warning(4, ""));
    EXPECT_EQ(warnings[4], Warning(7, "a"));
    // 200,000 added lines and the empty one after the final break, less the blank line kept as the
    // empty key's first entry and the five listed.
    EXPECT_EQ(warnings[5],
              "<color=yellow>[CSV Reader]</color> 199995 more lines repeat a key; keeping "
              "the first entry of each.");
}

// Lines of quotes, commas, backslashes and letters at every offset, so that each pair and triple the
// cut looks for falls across every place where the scan splits a line into blocks.
TEST_F(CSVReaderTest, CutsAnyLineAsTheRuleReads) {
    // A fixed seed gives the same lines on every run, so a failure can be repeated.
    std::mt19937 random(20260);
    // Quotes and commas are in here twice to be drawn more often. There is no line feed, because
    // each line must still be one line once it is joined into the file below.
    const std::string alphabet = "\"\",,\\nab\r";
    std::vector<std::string> lines;
    for (int i = 0; i < 4000; ++i) {
        // Zero to six leading letters shift the random part against the start of the line.
        std::string line(static_cast<std::size_t>(i % 7), 'x');
        const std::size_t length = random() % 70;
        for (std::size_t j = 0; j < length; ++j) {
            line += alphabet[random() % alphabet.size()];
        }
        lines.push_back(line);
    }
    std::string file;
    CSVReader::Table expected;
    for (const std::string& line : lines) {
        const Entry slow = CutTheSlowWay(line);
        const Entry fast = CSVReader::SplitLine(line);
        ASSERT_EQ(fast.key, slow.key) << line;
        ASSERT_EQ(fast.value, slow.value) << line;
        // Keeps the first text of a repeated key, the same rule ParseText has to follow.
        expected.try_emplace(slow.key, slow.value);
        file += line + "\n";
    }
    // The entry of the empty line after the last break, unless an earlier line already gave the
    // empty key.
    expected.try_emplace("", "");
    EXPECT_EQ(CSVReader::ParseText(file), expected);
}

}  // namespace
}  // namespace Tarvix::Lumora::Tools::Localisation
