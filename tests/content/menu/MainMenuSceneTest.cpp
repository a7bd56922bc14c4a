// The shipped main menu: reached from the start of the game, its buttons lead where they say, and
// its language options offer all eight languages, mark the one in use and move the mark with a
// choice.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Entity.h"
#include "engine/platform/Application.h"
#include "tests/content/ContentRig.h"

namespace lumora_tests {
namespace {

namespace fs = std::filesystem;
using lumora::session::SessionRunner;

// This order is also the order in which Shown lists its findings, so the expected strings in the
// tests must follow it.
constexpr const char* kLanguages[] = {"fr", "cn", "de", "en", "es", "it", "jp", "ko"};

// Starts every test in the main menu, in English, with the packaged localization and target files
// in place.
class MainMenuSceneTest : public ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        // Asked for after the base SetUp, and filled before StartGame, so the game starts with the
        // packaged files already there.
        const fs::path packaged = engine::Application::streamingAssetsPath();
        for (const char* folder : {"Localization", "Targets"}) {
            // The old folder has to go first: fs::copy without an overwrite option reports an
            // error on files that already exist, and leftovers would otherwise mix with the
            // packaged ones. Removing a folder that is not there does no harm.
            fs::remove_all(packaged / folder);
            fs::copy(fs::path(LUMORA_PACKAGED_DIR) / folder, packaged / folder, fs::copy_options::recursive);
        }
        StartGame();
        // The language is fixed here because the tests compare English texts. A fatal failure in
        // SetUp makes GoogleTest skip the test body, so no test runs against a menu that never
        // came up.
        ASSERT_EQ(Play("lang en\nuntil scene \"MainMenu\" within 5\n"), SessionRunner::Outcome::Passed)
            << failure;
    }

    // The languages whose button is shown and whose mark is lit.
    static std::string Shown(const char* prefix) {
        // Names are joined by single spaces with none in front: if just LangSelected_en is found
        // the result is "en", and if nothing is found it is empty. Two lit marks would read "de
        // en", so comparing the whole string also catches a mark that was not moved.
        std::string shown;
        for (const char* lang : kLanguages) {
            if (engine::Entity::Find(std::string(prefix) + lang) != nullptr) {
                shown += std::string(shown.empty() ? "" : " ") + lang;
            }
        }
        return shown;
    }
};

TEST_F(MainMenuSceneTest, TheGameReachesTheMenuWithItsTranslatedButtons) {
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "<color=cyan>[MainMenu]</color> The main menu is up."));
    EXPECT_EQ(Play("expect text \"MenuTitle\" \"Lumora\"\n"
                   "expect text \"TutorialButtonText\" \"Tutorial\"\n"
                   "expect text \"HauntedButtonText\" \"The Haunted Mansion\"\n"
                   "expect text \"OrlithButtonText\" \"Orlith\"\n"
                   "expect text \"LanguageButtonText\" \"Language\"\n"),
              SessionRunner::Outcome::Passed)
        << failure;
}

TEST_F(MainMenuSceneTest, TheOptionsOfferEveryLanguageMarkTheOneInUseAndMoveTheMarkWithAChoice) {
    ASSERT_EQ(Play("tap \"LanguageButton\"\n"), SessionRunner::Outcome::Passed) << failure;
    EXPECT_EQ(Shown("LangButton_"), "fr cn de en es it jp ko");
    EXPECT_EQ(Shown("LangSelected_"), "en");
    // The Japanese name is expected in its own script while the menu is in English. After the tap
    // on German, the title "Sprache" shows that the open panel is translated on the spot.
    EXPECT_EQ(Play("expect text \"LangName_jp\" \"日本語\"\n"
                   "tap \"LangButton_de\"\n"
                   "wait 0.5\n"
                   "expect text \"OptionsTitle\" \"Sprache\"\n"),
              SessionRunner::Outcome::Passed)
        << failure;
    EXPECT_EQ(Shown("LangButton_"), "fr cn de en es it jp ko") << "every language stays choosable";
    EXPECT_EQ(Shown("LangSelected_"), "de");

    // Closed and opened again, the panel still marks the language in use.
    ASSERT_EQ(Play("tap \"OptionsBackButton\"\n"
                   "expect text \"TutorialButtonText\" \"Tutorial\"\n"
                   "tap \"LanguageButton\"\n"),
              SessionRunner::Outcome::Passed)
        << failure;
    EXPECT_EQ(Shown("LangSelected_"), "de");
    EXPECT_EQ(Shown("LangButton_"), "fr cn de en es it jp ko");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(MainMenuSceneTest, AScenarioWaitsForTheMarkersPopUpAndItsCancelStaysInTheMenu) {
    // The wait of 1 after the cancel gives a wrongly started scene change time to show itself. The
    // tutorial is then started from the same menu, which proves that the cancelled choice does not
    // block the next one.
    EXPECT_EQ(Play("tap \"HauntedButton\"\n"
                   "wait 0.3\n"
                   "expect text \"MarkersPopupTitle\" \"Before you start\"\n"
                   "tap \"MarkersPopupCancelButton\"\n"
                   "wait 1\n"
                   "expect scene \"MainMenu\"\n"
                   "tap \"TutorialButton\"\n"
                   "until scene \"Tutorial - MainScene\" within 10\n"),
              SessionRunner::Outcome::Passed)
        << failure;
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u)
        << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
}

}  // namespace
}  // namespace lumora_tests
