/*
 * Plays the start of the game from Boot, once with no menu to go to and once through the loading
 * screen into a small test menu, and checks the scene names and places the scene manager knows.
 * What a test finds depends on the scenes registered before StartGame, so each fixture or test
 * settles that first. Session scripts then drive the game and check scenes, texts and taps, while
 * the C++ code looks at what a script does not cover: the managers, the log and the loading bar's
 * progress frame by frame.
 */
#include "content/boot/Boot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/SceneNames.h"
#include "content/builders/Ui.h"
#include "content/menu/LoadingScreenScene.h"
#include "engine/testing.h"
#include "game/core/GameManager.h"
#include "game/core/ScenesManager.h"
#include "game/localisation/LocalizationManager.h"
#include "game/ui/DialogBar.h"
#include "tests/content/ContentRig.h"

namespace lumora_tests {
namespace {

using lumora::session::SessionRunner;
using lumora::session::SessionScript;

class BootTest : public ContentTest {
  protected:
    // A menu of the test's own in place of the real one: a title and a button that counts its clicks.
    void RegisterTestMenu() {
        // It is registered under the real menu's scene name, because that is the name Boot asks
        // for. Call this before StartGame, so that Boot finds this menu when it hands over.
        engine::SceneCatalog::Register(lumora::content::kMainMenuScene, [this] {
            engine::Entity& canvas = lumora::content::MakeCanvas("TestMenuCanvas", 20).entity();
            lumora::content::MakeImage("TestMenuBackground", canvas, engine::Color::Black());
            // The title borrows the loading screen's text key, so a change of language shows in
            // it: "Loading..." becomes "Chargement...".
            lumora::content::MakeLocalizedLabel("TestMenuTitle", canvas, "LoadingText");
            auto& button = lumora::content::MakeButton("TestMenuButton", canvas, {0, -300}, {400, 150});
            // The listener holds the fixture's pointer and counts into menuClicks, so the button
            // must not be clicked after the fixture is gone.
            button.onClick.AddPersistentListener([this] { ++menuClicks; });
        });
    }

    int menuClicks = 0;
};

// The start scene and the loading screen only, without the menu they hand over to.
class BootWithoutMenuTest : public ContentTest {
  protected:
    // The base version is not called, so the main menu stays unregistered, which is the case this
    // fixture is for.
    void RegisterScenes() override {
        lumora::content::RegisterBoot();
        lumora::content::RegisterLoadingScreen();
    }
};

TEST_F(BootWithoutMenuTest, TheGameStaysAtBootWithItsManagersAwake) {
    StartGame();
    // The scene is checked twice with a wait of a second between, which shows that the game
    // remains at Boot and is not just passing through. The dialog text shows that the language
    // files were read even without a menu.
    EXPECT_EQ(Play("until log \"stays at Boot\" within 1\n"
                   "expect scene \"Boot\"\n"
                   "wait 1\n"
                   "expect scene \"Boot\"\n"
                   "expect text DialogBar \"Look around you.\"\n"),
              SessionRunner::Outcome::Passed)
        << failure;
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Warning,
        "<color=cyan>[Boot]</color> The scene \"MainMenu\" is not registered: the game stays at Boot."));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u)
        << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
    EXPECT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(GameManager::Instance()->Level(), ARLevel::Orlith);
    EXPECT_NE(DialogBar::Instance(), nullptr);
    EXPECT_NE(Tarvix::Lumora::Tools::Localisation::LocalizationManager::Instance(), nullptr);
    EXPECT_NE(engine::EventSystem::current(), nullptr);
}

TEST_F(BootTest, TheCatalogueKnowsEveryLoadAndEachMainSceneBringsItsPlaces) {
    StartGame();
    Tick();
    ScenesManager* scenes = ScenesManager::Instance();
    // This stops the test before the table below reads the manager's fields through a null
    // pointer.
    ASSERT_NE(scenes, nullptr);
    // Pairs a scene asset of the manager with the exact name it must carry. Scenes are looked up
    // by these strings, so a changed space or dash would break a load.
    struct Entry {
        SceneData* data;
        const char* scene;
    };
    const Entry entries[] = {
        {scenes->_menu, "MainMenu"},
        {scenes->_loadingScreen, "LoadingScreen"},
        {scenes->_tutorial, "Tutorial - MainScene"},
        {scenes->_orlithIntro, "Orlith - Intro"},
        {scenes->_orlithGame, "Orlith - MainScene"},
        {scenes->_orlithEpilogue, "Orlith - Epilogue"},
        {scenes->_hauntedIntro, "Haunted - Intro"},
        {scenes->_hauntedMansion, "Haunted - MainScene"},
        {scenes->_hauntedEpilogue, "Haunted - Epilogue"},
    };
    for (const Entry& entry : entries) {
        ASSERT_NE(entry.data, nullptr) << entry.scene;
        EXPECT_EQ(entry.data->scene, entry.scene);
    }
    const std::vector<std::string> orlith = scenes->GetSceneDependencies("Orlith - MainScene");
    // The size is asserted first because the first, last and indexed reads below need a filled
    // list. Those three places also pin the order, not just the number.
    ASSERT_EQ(orlith.size(), 17u);
    EXPECT_EQ(orlith.front(), "Orlith - Nightstand");
    EXPECT_EQ(orlith[7], "Orlith - ExitDoor");
    EXPECT_EQ(orlith.back(), "Orlith - Bedroom");
    const std::vector<std::string> haunted = scenes->GetSceneDependencies("Haunted - MainScene");
    ASSERT_EQ(haunted.size(), 15u);
    EXPECT_EQ(haunted.front(), "Haunted - Nightstand");
    EXPECT_EQ(haunted.back(), "Haunted - Hand");
    // A main scene without places of its own gives an empty list.
    EXPECT_TRUE(scenes->GetSceneDependencies("Tutorial - MainScene").empty());
    // Registering a scene twice only logs a warning, so the warnings are searched for that
    // message. npos means that it was not found.
    for (const std::string& warning : log.Texts(engine::LogLevel::Warning)) {
        EXPECT_EQ(warning.find("Scene Dictionary already contains"), std::string::npos) << warning;
    }
    EXPECT_TRUE(engine::SceneCatalog::Contains("Boot"));
    EXPECT_TRUE(engine::SceneCatalog::Contains("LoadingScreen"));
}

TEST_F(BootTest, BootHandsOverToTheMenuThroughTheLoadingScreen) {
    RegisterTestMenu();
    StartGame();
    // The script is parsed here instead of being given to Play, because the test has to look at
    // the bar between steps. Both screens show the same "Loading..." text, so each text check
    // comes after a wait for its scene.
    auto parsed = SessionScript::Parse(
        "until scene \"LoadingScreen\" within 1\n"
        "expect text LoadingText \"Loading...\"\n"
        "until scene \"MainMenu\" within 5\n"
        "expect text TestMenuTitle \"Loading...\"\n"
        "tap TestMenuButton\n"
        "lang fr\n"
        "expect text DialogBar \"Regardez autour de vous.\"\n"
        "expect text TestMenuTitle \"Chargement...\"\n",
        "menu.txt");
    ASSERT_TRUE(parsed.script) << parsed.error->ToString();
    SessionRunner runner(std::move(*parsed.script));
    // The bar fills as the menu loads, frame by frame, and is full before the screen goes.
    std::vector<float> fills;
    // Each step is followed by a look at the bar. The fill is missing before the loading screen
    // appears and after it unloads, so a null entity or image is normal and is passed over.
    while (runner.Step()) {
        engine::Entity* fill = engine::Entity::Find("LoadingBarFill");
        if (engine::Image* image = fill != nullptr ? fill->GetComponent<engine::Image>() : nullptr) {
            const float amount = image->fillAmount();
            // Only changes are kept: readings of 0, 0, 0.5, 1, 1 leave 0, 0.5, 1.
            if (fills.empty() || fills.back() != amount) {
                fills.push_back(amount);
            }
        }
    }
    ASSERT_EQ(runner.outcome(), SessionRunner::Outcome::Passed) << runner.failure();
    // Neighbouring values differ, so together with the sorted check below they rise strictly.
    // Three of them ending at 1 prove at least one step between the first reading and full, not a
    // single jump.
    ASSERT_GE(fills.size(), 3u);
    EXPECT_LT(fills.front(), 1.0f);
    EXPECT_EQ(fills.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    // One tap in the script must count as exactly one click.
    EXPECT_EQ(menuClicks, 1);
    EXPECT_FALSE(engine::SceneManager::GetSceneByName("LoadingScreen").IsValid())
        << "the loading screen unloads";
    EXPECT_FALSE(engine::SceneManager::GetSceneByName("Boot").IsValid()) << "Boot is never loaded again";
    EXPECT_NE(ScenesManager::Instance(), nullptr);
    // The manager outlives the scene changes and still names the last scene it was asked to load.
    EXPECT_EQ(ScenesManager::Instance()->SceneToLoad(), "MainMenu");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u)
        << ::testing::PrintToString(log.Texts(engine::LogLevel::Error));
}

}  // namespace
}  // namespace lumora_tests
