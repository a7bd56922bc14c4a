/*
 * Plays the packaged Orlith scenario from the main menu through the intro and the main scene to
 * the epilogue. The fixture first puts the packaged language and target files where the engine
 * reads them. EnterIntro then starts from the menu, and EnterGame goes on from it by skipping the
 * intro, so a test picks the helper by how far in it wants to begin. Scripts do the taps and
 * waits, and in between the tests look straight at loaded scenes, entity names, log lines and
 * sound clips. Names are compared in order, so changing the order in which entities are built
 * changes the outcome.
 */
#include "content/orlith/OrlithMainScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/testing.h"
#include "game/ar/ImageTrackerData.h"
#include "game/audio/AudioManager.h"
#include "game/core/GameManager.h"
#include "game/gameplay/FlagsManager.h"
#include "game/gameplay/Inventory.h"
#include "game/ui/UiManager.h"
#include "tests/content/ContentRig.h"
#include "tests/game/ar/Live.h"

namespace lumora_tests {
namespace {

using lumora::session::SessionRunner;

// Direct children only, in sibling order, so a comparison with the result checks the order as well
// as the names.
std::vector<std::string> ChildNames(engine::Entity& parent) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < parent.transform().childCount(); ++i) {
        names.push_back(parent.transform().GetChild(i).entity().name);
    }
    return names;
}

// The shipped game from its menu, with the game's own language files and target collection.
class OrlithMainSceneTest : public ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        const std::filesystem::path packaged = engine::Application::streamingAssetsPath();
        for (const char* folder : {"Localization", "Targets"}) {
            // The old folder goes first because a plain recursive copy reports an error when a
            // file already exists, and because leftovers of the base fixture would otherwise mix
            // with the packaged files.
            std::filesystem::remove_all(packaged / folder);
            std::filesystem::copy(std::filesystem::path(LUMORA_PACKAGED_DIR) / folder, packaged / folder,
                                  std::filesystem::copy_options::recursive);
        }
    }

    void Expect(const std::string& script) {
        // The fatal assertion returns from this helper only. The calling test goes on after a
        // failed script, so code that follows must still check the pointers it uses.
        ASSERT_EQ(Play(script), SessionRunner::Outcome::Passed) << failure;
    }

    // From the menu's Orlith button to its intro.
    void EnterIntro() {
        StartGame();
        Expect(
            "until scene \"MainMenu\" within 5\n"
            "tap OrlithButton\n"
            "wait 0.25\n"
            "tap MarkersPopupStartButton\n"
            "until scene \"Orlith - Intro\" within 10\n");
    }

    // Reaching the scene is not enough: the log line tells that markers are being paired with
    // their content, and the extra second leaves time for the rest before a test shows a card.
    void EnterGame() {
        EnterIntro();
        Expect(
            "wait 1\n"
            "tap IntroSkipButton\n"
            "until scene \"Orlith - MainScene\" within 20\n"
            "until log \"Pair added to references dictionary.\" within 5\n"
            "wait 1\n");
    }
};

TEST_F(OrlithMainSceneTest, TheMenusOrlithButtonLeadsThroughTheIntroToTheGameWithItsSeventeenPlaces) {
    EnterGame();
    auto* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->Level(), ARLevel::Orlith);
    std::vector<std::string> loaded;
    for (std::size_t i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        // The prefix leaves out scenes that are loaded but are not part of the scenario, such as
        // the persistent one.
        if (const std::string name = engine::SceneManager::GetSceneAt(i).name(); name.starts_with("Orlith")) {
            loaded.push_back(name);
        }
    }
    // Seventeen places but only sixteen markers further down: the bedroom is loaded with the
    // others and has no marker of its own.
    EXPECT_EQ(loaded.size(), 1u + 17u) << "the main scene and the places";
    EXPECT_EQ(loaded.front(), "Orlith - MainScene");
    EXPECT_EQ(loaded.back(), "Orlith - Bedroom");

    std::vector<std::string> roots;
    for (engine::Entity* root :
         engine::SceneManager::GetSceneByName("Orlith - MainScene").GetRootEntities()) {
        roots.push_back(root->name);
    }
    // The run-long tracker data has moved to the persistent scene by now.
    EXPECT_EQ(roots, (std::vector<std::string>{"GameScenesEvents", "FlagsManager", "AudioManager", "UiCamera",
                                               "TrackingManager", "AR Camera", "UI", "TimeManager",
                                               "InGameEventHandler", "EventScreens", "InputManagerGame",
                                               "TrapdoorEnigmaRoot", "PopUpCanvas"}));
    ImageTrackerData* data = ImageTrackerData::instance.Get();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->entity().scene().name(), "DontDestroyOnLoad");
    // The tracker event is expected on the wall's marker, the same card that is shown at the end
    // of this test.
    ASSERT_TRUE(data->trackerEvent);
    EXPECT_EQ(data->trackerEvent->entity().name, "Marker 7 - Wall");

    engine::Entity* tracker = engine::Entity::Find("Image Tracker");
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(
        ChildNames(*tracker),
        (std::vector<std::string>{
            "Marker 1 - Nightstand", "Marker 2 - Paint", "Marker 3 - Fireplace", "Marker 4 - Mirror",
            "Marker 5 - Clock", "Marker 6 - Books", "Marker 7 - Wall", "Marker 8 - ExitDoor",
            "Marker 9 - Candlestick", "Marker 10 - JewelryBox", "Marker 11 - Phone", "Marker 12 - Trapdoor",
            "Marker 13 - Book", "Marker 14 - Typewriter", "Marker 15 - Sink", "Marker 16 - Hand"}));
    const std::vector<std::string> lines = log.Texts();
    // Counts whole lines equal to this text, one for each of the sixteen markers. Fewer means that
    // some content did not find its marker.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Pair added to references dictionary."), 16)
        << "every card's content found its marker";

    Inventory* inventory = UiManager::Instance() ? UiManager::Instance()->Inventory() : nullptr;
    ASSERT_NE(inventory, nullptr);
    ASSERT_TRUE(inventory->bedroomEnigmaReward);
    EXPECT_EQ(inventory->bedroomEnigmaReward->name, "PlanchetteOuija");
    engine::AudioSource& ambience =
        Live(Live(Tarvix::Lumora::Audio::AudioManager::Instance()).SourceAmbient());
    EXPECT_EQ(Live(ambience.clip).name, "amb_orlith_loop");

    // The wall's card is remembered when seen.
    Expect("show 7\nwait 0.1\n");
    // The target carries the name from the target collection, Marker07, while the marker's entity
    // is called "Marker 7 - Wall".
    ASSERT_TRUE(data->target);
    EXPECT_EQ(data->target->name, "Marker07");
    // The log is read last, so an error logged at any point from the start of the game up to the
    // shown card fails the test and is printed.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u)
        << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
}

// Two taps on next reach the torn page. Going back must show the earlier text again, and closing
// must work from the torn page itself, so the test returns to it before it closes the book.
TEST_F(OrlithMainSceneTest, OnTheDiarysTornPageThePreviousAndCloseButtonsStillAnswer) {
    EnterGame();
    Expect(
        "show 13\n"
        "tap Diary\n"
        "tap BookNextButton\n"
        "tap BookNextButton\n"
        "expect text TornPageText \"A page has been torn out.\"\n"
        "tap BookPreviousButton\n"
        "expect text Pages2Left \"Something lives under the trapdoor. At night it whispers its name: "
        "Orlith.\"\n"
        "tap BookNextButton\n"
        "tap BookCloseButton\n"
        "expect flag InEnigma False\n");
    EXPECT_EQ(engine::Entity::Find("BookEnigma"), nullptr);
}

TEST_F(OrlithMainSceneTest, TheIntroShowsItsSplashThenFourCardsOverItsTrackAndLoadsTheGame) {
    // Stops at the intro, because EnterGame would skip the cards this test watches.
    EnterIntro();
    EXPECT_NE(engine::Entity::Find("IntroSplash"), nullptr);
    engine::AudioSource& music = Live(Live(Tarvix::Lumora::Audio::AudioManager::Instance()).SourceAmbient());
    EXPECT_TRUE(music.isPlaying());
    EXPECT_EQ(Live(music.clip).name, "mus_orlith_intro");
    EXPECT_FLOAT_EQ(music.volume, 0.8f);

    std::vector<std::string> shown;
    Expect("wait 3.1\n");
    ASSERT_NE(engine::Entity::Find("Card1Subtitle"), nullptr) << "the first card comes after the splash";
    EXPECT_EQ(Live(Live(engine::Entity::Find("Card1Subtitle")).GetComponent<engine::Text>()).text,
              "1893. Vance Manor.\nOn the night of her fourteenth birthday, Elizabeth Vance disappears.");
    EXPECT_EQ(engine::Entity::Find("IntroSplash"), nullptr) << "the splash goes when the cards come";
    // Runs at most 60 * 45 = 2700 frames, 45 seconds at 60 frames a second, and stops early once
    // the intro is no longer the active scene. The bound keeps a stuck intro from hanging the
    // test.
    for (int frame = 0; frame < 60 * 45 && engine::SceneManager::GetActiveScene().name() == "Orlith - Intro";
         ++frame) {
        for (const char* card : {"Card1", "Card2", "Card3", "Card4"}) {
            // A card is added only when it differs from the last one noted, so one that stays up
            // for hundreds of frames counts once. If Card1 and Card2 were active together for
            // several frames, the list would run Card1, Card2, Card1, Card2, so the comparison
            // below also requires that the cards do not overlap for long.
            if (engine::Entity::Find(card) != nullptr && (shown.empty() || shown.back() != card)) {
                shown.push_back(card);
            }
        }
        Tick(1.0 / 60);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Card1", "Card2", "Card3", "Card4"}));
    Expect("until scene \"Orlith - MainScene\" within 20\n");
}

TEST_F(OrlithMainSceneTest, TheEpilogueTellsTheFinishingTimeOnItsLastCardAndItsSkipButtonGoesBackAtOnce) {
    EnterGame();
    Expect("wait 2\n");
    GameManager* game = GameManager::Instance();
    ASSERT_NE(game, nullptr);
    // Ends the game as won without playing the places. The finishing time is read only after this
    // call, since the end sets it.
    game->End(true);
    Expect("until scene \"Orlith - Epilogue\" within 3\n");
    const std::string told = "You set Elizabeth free in " + game->EndTime() + ".";
    EXPECT_NE(game->EndTime().find(" min "), std::string::npos) << game->EndTime();
    EXPECT_NE(engine::Entity::Find("EpilogueSplash"), nullptr);
    // Splash, two cards and the fades between them, then the last card with the end text.
    Expect(
        "until text Card3Subtitle \"At dawn, the front door opens by itself.\" within 25\n"
        "expect text EndText \"" +
        told + "\"\n");
    // The ending has a second text for a late finish, which must stay inactive here.
    EXPECT_EQ(engine::Entity::Find("EndTextLate"), nullptr) << "only the text that fits shows";
    Expect(
        "tap EpilogueSkipButton\n"
        "until scene \"MainMenu\" within 3\n");
    EXPECT_EQ(UiManager::Instance(), nullptr) << "the game scene is gone";
    // The manager fetched in the main scene is still in use after two scene changes, and it keeps
    // the level that was played.
    EXPECT_EQ(game->Level(), ARLevel::Orlith);
}

}  // namespace
}  // namespace lumora_tests
