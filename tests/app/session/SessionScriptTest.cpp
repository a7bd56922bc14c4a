/*
 * Checks how script text becomes a list of commands and how a bad line is reported. One long
 * script covers the accepted forms and is compared field by field, and a table of short scripts
 * covers the refused ones, each with its line and reason. The last test goes through Load instead
 * of Parse, for paths that cannot be read and for errors in a file that can. Nothing is played
 * here, so no scene is loaded.
 */
#include "app/session/SessionScript.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/testing.h"

namespace lumora::session {
namespace {

using Kind = SessionCommand::Kind;
using CKind = SessionCondition::Kind;
using Flag = Tarvix::Lumora::FlagsManager::Flag;
using Tarvix::Lumora::Tools::Localisation::Lang;

class SessionScriptTest : public engine::testing::RuntimeTest {};

// For scripts that ought to parse. An error is added as a test failure and an empty script comes
// back, so a caller that indexes the commands has to assert their number first.
SessionScript MustParse(const std::string& text) {
    auto result = SessionScript::Parse(text, "play.txt");
    if (result.error) {
        ADD_FAILURE() << result.error->ToString();
        return {};
    }
    return std::move(*result.script);
}

TEST_F(SessionScriptTest, ReadsEveryCommandWithItsLineSkippingCommentsAndBlankLines) {
    const SessionScript script = MustParse(
        "# a whole session\n"
        "\n"
        "lang ko\n"
        "show Phone                 # the card comes into view\n"
        "show 7\n"
        "hide M11\n"
        "tap \"Handset\"\n"
        "tap Plain\n"
        "drag \"Ring\" -> \"Finger 3\"\n"
        "dial 5 5 50 1\n"
        "wait 2.5\n"
        "until flag InEnigma False within 3\n"
        "until unlocked\n"
        "key Escape\n"
        "expect flag PhoneAnswered\n"
        "expect text \"DialogBar\" \"The phone is \\\"ringing\\\". # not a comment\"\n"
        "expect scene \"Haunted - Phone\"\n"
        "expect item OldKey\n"
        "expect log \"loaded\"\r\n"
        "screenshot out/phone.png\n");
    const auto& c = script.commands();
    ASSERT_EQ(c.size(), 18u);
    EXPECT_EQ(script.fileName(), "play.txt");

    EXPECT_EQ(c[0].kind, Kind::Lang);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[0].lang, Lang::ko);
    EXPECT_EQ(c[1].kind, Kind::Show);
    // The name Phone is resolved to its number while parsing, so it gives the same 11 as M11 does
    // in the hide line.
    EXPECT_EQ(c[1].marker, 11);
    EXPECT_EQ(c[2].marker, 7);
    EXPECT_EQ(c[3].kind, Kind::Hide);
    EXPECT_EQ(c[3].marker, 11);
    EXPECT_EQ(c[4].kind, Kind::Tap);
    EXPECT_EQ(c[4].target, "Handset");
    EXPECT_EQ(c[5].target, "Plain");
    EXPECT_EQ(c[6].kind, Kind::Drag);
    EXPECT_EQ(c[6].target, "Ring");
    EXPECT_EQ(c[6].destination, "Finger 3");
    EXPECT_EQ(c[7].kind, Kind::Dial);
    // Digits may be written apart or together: 50 is split into 5 and 0, which makes five digits
    // out of four words.
    EXPECT_EQ(c[7].digits, (std::vector<int>{5, 5, 5, 0, 1}));
    EXPECT_EQ(c[8].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(c[8].seconds, 2.5);
    EXPECT_EQ(c[9].kind, Kind::Until);
    EXPECT_EQ(c[9].condition.kind, CKind::Flag);
    EXPECT_EQ(c[9].condition.flag, Flag::InEnigma);
    // The script asks for False here; where the value is left out, as for PhoneAnswered below, it
    // is True.
    EXPECT_FALSE(c[9].condition.flagValue);
    EXPECT_DOUBLE_EQ(c[9].timeout, 3);
    EXPECT_EQ(c[10].condition.kind, CKind::Unlocked);
    // This until has no within, so it takes the default time-out.
    EXPECT_DOUBLE_EQ(c[10].timeout, SessionScript::kDefaultUntilTimeout);
    EXPECT_EQ(c[11].kind, Kind::Key);
    EXPECT_EQ(c[11].key, engine::Key::Escape);
    EXPECT_EQ(c[12].kind, Kind::Expect);
    EXPECT_EQ(c[12].condition.flag, Flag::PhoneAnswered);
    EXPECT_TRUE(c[12].condition.flagValue);
    EXPECT_EQ(c[13].condition.kind, CKind::Text);
    EXPECT_EQ(c[13].condition.subject, "DialogBar");
    // Inside quotes an escaped quote becomes a plain one, and a # belongs to the text instead of
    // starting a comment.
    EXPECT_EQ(c[13].condition.text, "The phone is \"ringing\". # not a comment");
    EXPECT_EQ(c[14].condition.kind, CKind::Scene);
    EXPECT_EQ(c[14].condition.subject, "Haunted - Phone");
    EXPECT_EQ(c[15].condition.kind, CKind::Item);
    EXPECT_EQ(c[15].condition.subject, "OldKey");
    EXPECT_EQ(c[16].condition.kind, CKind::Log);
    // This line ends in \r\n, and the carriage return must not become part of the text or count as
    // a further word.
    EXPECT_EQ(c[16].condition.subject, "loaded");
    EXPECT_EQ(c[17].kind, Kind::Screenshot);
    EXPECT_EQ(c[17].target, "out/phone.png");
    EXPECT_EQ(c[17].line, 20);
}

TEST_F(SessionScriptTest, AnEmptyScriptHasNoCommands) {
    EXPECT_TRUE(MustParse("").commands().empty());
    // A line of blanks alone is skipped like an empty one.
    EXPECT_TRUE(MustParse("# nothing\n\n   \n").commands().empty());
}

TEST_F(SessionScriptTest, ABadLineIsReportedWithTheFileItsLineAndWhy) {
    struct Case {
        const char* text;
        int line;
        const char* reason;
    };
    // Each text has one bad line, and the reason must fit the first thing wrong with it. Quoting
    // matters: a quoted "tap" is not taken as a command, nor a quoted "->" as the arrow of a drag.
    // Names are matched by case, so EN is refused although en would be a plain spelling of a
    // language code. The second case has its bad line third, to show that blank lines are counted.
    const Case cases[] = {
        {"jump 3\n", 1, "unknown command 'jump'"},
        {"wait 1\n\n\"tap\" X\n", 3, "unknown command 'tap'"},
        {"lang\n", 1, "lang takes a language"},
        {"lang xx\n", 1, "'xx' is not a language of the game"},
        {"lang EN\n", 1, "'EN' is not a language of the game"},
        {"show\n", 1, "show takes a marker"},
        {"show Lamp\n", 1, "'Lamp' is not a marker"},
        {"hide 17\n", 1, "there is no marker number 17"},
        {"show M-1\n", 1, "'M-1' is not a marker"},
        {"tap\n", 1, "tap takes an entity name"},
        {"tap A B\n", 1, "tap takes an entity name"},
        {"tap \"Handset\n", 1, "a quoted text is not closed"},
        {"tap \"A\"B\n", 1, "a quoted text must be followed by a blank"},
        {"tap A\"B\"\n", 1, "a quote inside a word"},
        {"drag A B\n", 1, "drag takes two entity names"},
        {"drag A \"->\" B\n", 1, "drag takes two entity names"},
        {"drag A ->\n", 1, "drag takes two entity names"},
        {"dial\n", 1, "dial takes the digits to dial"},
        {"dial 5 x\n", 1, "dial takes digits, not 'x'"},
        {"wait\n", 1, "wait takes a number of seconds"},
        {"wait soon\n", 1, "wait must be a number of seconds, not 'soon'"},
        {"wait -1\n", 1, "wait must be a number of seconds, not '-1'"},
        {"wait 1s\n", 1, "wait must be a number of seconds, not '1s'"},
        {"wait 60 step\n", 1, "wait takes a number of seconds"},
        {"wait 60 step 0\n", 1, "step must be a number of seconds above 0"},
        {"wait 60 step soon\n", 1, "step must be a number of seconds, not 'soon'"},
        {"until\n", 1, "until needs a condition"},
        {"until flag InEnigma within later\n", 1, "within must be a number of seconds, not 'later'"},
        {"key Tab\n", 1, "'Tab' is not a key"},
        {"type\n", 1, "type takes the text to type"},
        {"type a clock\n", 1, "type takes the text to type"},
        {"expect\n", 1, "expect needs a condition"},
        {"expect weather sunny\n", 1, "'weather' is not a condition"},
        {"expect flag\n", 1, "expect flag takes a flag name"},
        {"expect flag Nope\n", 1, "'Nope' is not a flag of the game"},
        {"expect flag InEnigma maybe\n", 1, "a flag is True or False, not 'maybe'"},
        {"expect text \"DialogBar\"\n", 1, "expect text takes an entity name and a text"},
        {"expect scene\n", 1, "expect scene takes a scene name"},
        {"expect item A B\n", 1, "expect item takes an item name"},
        {"expect log\n", 1, "expect log takes a text to find in the log"},
        {"expect unlocked now\n", 1, "expect unlocked takes nothing more"},
        {"screenshot\n", 1, "screenshot takes a file name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto result = SessionScript::Parse(c.text, "bad.txt");
        // An assertion and not an expectation, because the lines below read the error and would
        // have nothing to read without it.
        ASSERT_TRUE(result.error.has_value());
        EXPECT_FALSE(result.script.has_value());
        EXPECT_EQ(result.error->file, "bad.txt");
        EXPECT_EQ(result.error->line, c.line);
        // The reason only has to contain the expected words, since it may go on with more, such as
        // the list of conditions in the last test. The search from position 0 below checks that
        // the full message starts with the file and line.
        EXPECT_NE(result.error->reason.find(c.reason), std::string::npos) << result.error->reason;
        EXPECT_EQ(result.error->ToString().rfind("bad.txt:" + std::to_string(c.line) + ": ", 0), 0u);
    }
}

TEST_F(SessionScriptTest, AFileThatCannotBeReadIsAnErrorOfLineZero) {
    const auto missing =
        SessionScript::Load(engine::Application::temporaryCachePath() + "/no-such-script.txt");
    ASSERT_TRUE(missing.error.has_value());
    EXPECT_EQ(missing.error->line, 0);
    EXPECT_EQ(missing.error->reason, "cannot read the script");

    // A folder exists but has no text to read, and it must give the same reason as a missing file.
    const auto folder = SessionScript::Load(engine::Application::temporaryCachePath());
    ASSERT_TRUE(folder.error.has_value());
    EXPECT_EQ(folder.error->reason, "cannot read the script");

    const std::string path = engine::Application::temporaryCachePath() + "/session-test.txt";
    ASSERT_TRUE(engine::Files::WriteAllText(path, "wait 1\nexpect nothing\n"));
    const auto read = SessionScript::Load(path);
    ASSERT_TRUE(read.error.has_value());
    EXPECT_EQ(read.error->ToString(),
              path + ":2: 'nothing' is not a condition (flag, text, scene, item, log or unlocked)");
    std::remove(path.c_str());
}

}  // namespace
}  // namespace lumora::session
