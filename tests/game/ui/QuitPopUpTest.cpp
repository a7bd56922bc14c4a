/*
 * Plays the ways out of a running game from end to end. Escape opens the quit pop-up and the end
 * of the game opens the game-over pop-up; one answer resets flags, inventory and game state and
 * loads the menu, the other goes on with the game. SetUp boots into the Orlith game scene and
 * leaves a set flag and one letter there, which a reset must remove and a continued game must
 * keep. The last test checks a quit button by itself.
 */
#include "game/ui/QuitPopUp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "game/ui/QuitButton.h"
#include "tests/game/ar/Live.h"
#include "tests/game/ui/MenuRig.h"

namespace {

using engine::LogLevel;
using lumora_tests::Live;
using lumora_tests::LoadedSceneNames;
using Flag = Tarvix::Lumora::FlagsManager::Flag;
using menu_testing::FlagsManager;
using menu_testing::TimeManager;

class QuitPopUpTest : public menu_testing::MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        Boot();
        // The game scene is loaded directly here, without the menu that would otherwise have set
        // the level.
        Live(rig.game).SetLevel(ARLevel::Orlith);
        GoTo(&ScenesManager::LoadOrlithGame);
        ASSERT_EQ(LoadedSceneNames().front(), "Orlith - MainScene");
        Live(rig.flags).SetFlag(Flag::ClockRepaired, true);
        letter = &engine::Assets::Create<Tarvix::Lumora::Item>("LetterE");
        letter->itemName = "LetterE";
        letter->type = Tarvix::Lumora::ItemType::LETTER;
        Live(rig.inventory).AddItem(letter);
        // Drops what booting and loading logged, so that a later error count covers the test's own
        // steps only.
        log.Clear();
    }

    bool QuitShown() const { return Live(rig.quit).entity().activeSelf(); }

    // Two seconds let the loading screen finish; afterwards the menu must be the only scene
    // loaded.
    void ExpectBackInTheMenuWithEverythingReset() {
        Advance(2.0);
        EXPECT_EQ(LoadedSceneNames(), std::vector<std::string>{"Menu"});
        EXPECT_FALSE(Live(rig.game).HasExceededAllowedGameTime());
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    }

    Tarvix::Lumora::Item* letter = nullptr;
};

TEST_F(QuitPopUpTest, EscapeOpensTheQuitPopUpWhoseYesResetsTheGameAndGoesToTheMenu) {
    PressEscape();
    ASSERT_TRUE(QuitShown());
    // While it pops it cannot be answered.
    TapAndWait(*engine::Entity::Find("QuitPopUpYes"));
    EXPECT_TRUE(QuitShown());
    Advance(0.25);
    // Taken before the tap, because both objects belong to the game scene. They are checked right
    // after the answer, while that scene is still there, and not after the wait that unloads it.
    FlagsManager& flags = Live(rig.flags);
    Inventory& inventory = Live(rig.inventory);
    TapAndWait(*engine::Entity::Find("QuitPopUpYes"));
    EXPECT_FALSE(flags.IsFlagSet(Flag::ClockRepaired)) << "reset before the game scene goes";
    EXPECT_TRUE(inventory.Letters().empty());
    ExpectBackInTheMenuWithEverythingReset();
}

TEST_F(QuitPopUpTest, EscapeDoesNothingWhileAPuzzleIsOpenAndNoGoesOnWithTheGame) {
    // With this flag set the Escape handler leaves the quit pop-up closed; clearing it makes the
    // same key work again.
    Live(rig.flags).SetFlag(Flag::InEnigma, true);
    PressEscape();
    EXPECT_FALSE(QuitShown());

    Live(rig.flags).SetFlag(Flag::InEnigma, false);
    PressEscape();
    ASSERT_TRUE(QuitShown());
    Advance(0.25);
    TapAndWait(*engine::Entity::Find("QuitPopUpNo"));
    EXPECT_FALSE(QuitShown());
    Advance(2.0);
    EXPECT_EQ(LoadedSceneNames().front(), "Orlith - MainScene");
    EXPECT_TRUE(Live(rig.flags).IsFlagSet(Flag::ClockRepaired));
    EXPECT_EQ(Live(rig.inventory).Letters().size(), 1u);
    EXPECT_FALSE(Live(rig.quit).ValidateButtonClicked.HasListeners()) << "its listeners live for one showing";

    // Shown again, it adds its listeners again: yes still leads to the menu.
    PressEscape();
    Advance(0.25);
    TapAndWait(*engine::Entity::Find("QuitPopUpYes"));
    ExpectBackInTheMenuWithEverythingReset();
}

TEST_F(QuitPopUpTest, TheGameOverPopUpGoesOnWithAChronographStartedBeforeItHidesOrBackToTheMenu) {
    for (const char* answer : {"GameOverPopUpNo", "GameOverPopUpYes"}) {
        SetUp();
        TimeManager& countdown = Live(rig.clock);
        Live(rig.game).End(false);
        ASSERT_TRUE(Live(rig.gameOver).entity().activeSelf());
        Advance(1.0);
        EXPECT_FALSE(countdown.IsCounting()) << "the countdown ends with its second";
        std::vector<bool> countingWhenCancelled;
        // Notes whether the clock is already counting when the cancel event arrives. The size of
        // the list tells how often it came: exactly one true for no, an empty list for yes.
        Live(rig.gameOver).CancelButtonClicked.Add([&](PopUp&) {
            countingWhenCancelled.push_back(countdown.IsCounting());
        });
        TapAndWait(*engine::Entity::Find(answer));
        EXPECT_FALSE(Live(rig.gameOver).entity().activeSelf());
        if (std::string(answer) == "GameOverPopUpNo") {
            EXPECT_EQ(countingWhenCancelled, std::vector<bool>{true});
            Advance(2.0);
            EXPECT_EQ(LoadedSceneNames().front(), "Orlith - MainScene");
            // The new count must outlive the pop-up, and the game stays marked as over its allowed
            // time although play goes on.
            EXPECT_TRUE(countdown.IsCounting());
            EXPECT_TRUE(Live(rig.game).HasExceededAllowedGameTime());
            EXPECT_EQ(Live(rig.inventory).Letters().size(), 1u);
        } else {
            EXPECT_TRUE(countingWhenCancelled.empty());
            EXPECT_TRUE(Live(rig.inventory).Letters().empty());
            ExpectBackInTheMenuWithEverythingReset();
        }
        TearDown();
    }
}

TEST_F(QuitPopUpTest, AQuitButtonRaisesOnQuitOnItsFirstClickOnly) {
    auto& canvas = menu_testing::BuildCanvas("TutorialCanvas");
    engine::Button& button = menu_testing::BuildButton("TutorialQuitButton", canvas, {0, 800});
    QuitButton& quit = button.entity().AddComponent<QuitButton>();
    int quits = 0;
    quit.OnQuit.Add([&] { ++quits; });
    // The component has found the button on its own entity; nothing here assigns it.
    EXPECT_EQ(quit.btn.Get(), &button);
    TapAndWait(button.entity());
    // TapAndWait asserts that this tap lands as well, so the count of 1 means the second click was
    // ignored, not missed.
    TapAndWait(button.entity());
    EXPECT_EQ(quits, 1);
}

}  // namespace
