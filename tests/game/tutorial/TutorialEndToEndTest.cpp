// The tutorial as a player takes it, from the main menu through its eight steps to the success
// screen and back to the menu, driven only by taps, drags, the Escape key and the marker coming
// into view; and the other ways out of it.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/game/ar/Live.h"
#include "tests/game/tutorial/TutorialSceneRig.h"

namespace {

using engine::InputSimulator;
using engine::LogLevel;
using lumora_tests::Live;
using lumora_tests::LoadedSceneNames;
using tutorial_testing::Flag;
using tutorial_testing::FrameAt;
using tutorial_testing::Journal;

class TutorialEndToEndTest : public tutorial_testing::TutorialSceneTest {};

TEST_F(TutorialEndToEndTest, FromTheMenuThroughTheEightStepsToTheSuccessScreenAndBack) {
    // T01
    EnterTutorial();
    EXPECT_EQ(Live(t.menu.game).Level(), ARLevel::Tutorial);
    EXPECT_EQ(Step(), 0);
    EXPECT_EQ(Bar(), "TutorialPrint");
    EXPECT_TRUE(Live(t.states[0]).entity().activeSelf()) << "the hand puzzle state plays";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Done"));

    // T02: the marker is printed.
    Tap("PrintNextButton");
    EXPECT_EQ(Step(), 1);
    EXPECT_EQ(Bar(), "TutorialScan");

    // T03: the marker comes into view, with the hand on it, off the centre of the picture.
    Markers().Show("Marker00", tutorial_testing::kOffCentre);
    Tick();
    const double moveShown = engine::Time::time();
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(Bar(), "TutorialMove");
    EXPECT_TRUE(Live(t.handModel).activeInHierarchy());

    // T04: the Move step goes on by itself.
    Advance(moveShown + 2.5 - kFrame - engine::Time::time());
    EXPECT_EQ(Step(), 2);
    Tick();
    EXPECT_EQ(Step(), 3);
    EXPECT_EQ(Bar(), "TutorialEnlighten");

    // T05: the torch.
    Tap("TorchButton");
    const double observeShown = engine::Time::time();
    EXPECT_EQ(Live(t.deviceCamera).captureFlashMode(), engine::ar::CaptureFlashMode::On);
    EXPECT_EQ(Step(), 4);
    EXPECT_EQ(Bar(), "TutorialObserve");

    // T06: 2 s later the hand starts its game; once it has shown its moves the Touch step comes.
    Advance(observeShown + 2 - kFrame - engine::Time::time());
    EXPECT_FALSE(Live(t.shifumi).startDoingMoves);
    Tick();
    EXPECT_TRUE(Live(t.shifumi).startDoingMoves);
    ASSERT_TRUE(Until([this] { return Live(t.flags).IsFlagSet(Flag::HandHasDoneMoves); }, 15));
    EXPECT_EQ(Step(), 5);
    EXPECT_EQ(Bar(), "TutorialTouch");
    Tick();
    const auto fingerAt = InputSimulator::ScreenPositionOf(Live(t.touchFinger));
    const auto handAt = InputSimulator::ScreenPositionOf(Live(t.handModel));
    ASSERT_TRUE(fingerAt && handAt);
    EXPECT_GT(std::abs(handAt->x - engine::Screen::width() * 0.5f), 50.0f) << "the hand is off the centre";
    EXPECT_NEAR(fingerAt->x, handAt->x, 1.0f) << "the finger points at the hand";
    EXPECT_NEAR(fingerAt->y, handAt->y, 1.0f);

    // T07: touching the hand opens its puzzle.
    Tap(Live(t.handModel));
    EXPECT_TRUE(t.view.puzzle->entity().activeSelf());
    EXPECT_TRUE(Live(t.flags).IsFlagSet(Flag::InEnigma));
    EXPECT_FALSE(Live(t.touchFinger).activeSelf());
    EXPECT_EQ(Bar(), "TutorialEnigma");
    EXPECT_EQ(Step(), 5);

    // T08: the three winning answers.
    const std::vector<RockPaperScissorsMoves> hand = t.view.puzzle->handMoves;
    ASSERT_EQ(hand.size(), 3u);
    for (const RockPaperScissorsMoves move : hand) {
        Tap(t.view.ButtonFor(tutorial_testing::Beater(move)).entity());
    }
    ASSERT_TRUE(Until([this] { return Live(t.itemScreen).entity().activeSelf(); }, 5));
    EXPECT_EQ(Live(t.ui).ShownItem(), t.ring);
    EXPECT_EQ(Bar(), "Ring");
    EXPECT_FALSE(t.view.puzzle->entity().activeSelf());
    EXPECT_TRUE(Live(t.flags).IsFlagSet(Flag::TutorialEnigmaSolved));

    // T09: taking the Ring.
    Tap(Live(t.itemScreen).entity());
    const double inventoryShown = engine::Time::time();
    EXPECT_EQ(Step(), 6);
    EXPECT_EQ(Bar(), "TutorialInventory1");
    EXPECT_FALSE(Live(t.states[0]).entity().activeSelf());
    EXPECT_TRUE(Live(t.states[1]).entity().activeSelf());
    ASSERT_EQ(Live(t.inventory).Items().size(), 1u);
    EXPECT_TRUE(t.slots[0]->_particle->activeSelf()) << "the first slot lights up";

    // T10
    Advance(inventoryShown + 2.5 - engine::Time::time());
    EXPECT_EQ(Step(), 7);
    EXPECT_EQ(Bar(), "TutorialInventory2");

    // T11: the Ring goes back onto the hand.
    engine::Entity& ringEntity = Live(Live(t.inventoryScreen).Entities().at(0));
    ASSERT_TRUE(InputSimulator::Drag(ringEntity, *InputSimulator::ScreenPositionOf(Live(t.handModel)), 4));
    Frames(InputSimulator::DragFrames(4));
    EXPECT_TRUE(Live(t.flags).IsFlagSet(Flag::TutorialFinished));
    EXPECT_TRUE(Live(t.inventory).Items().empty());
    EXPECT_TRUE(Live(t.states[2]).entity().activeSelf());
    EXPECT_TRUE(Live(t.success).entity().activeSelf());
    EXPECT_FALSE(engine::Entity::Find("TorchButton"));
    EXPECT_FALSE(engine::Entity::Find("InventoryScreen"));
    EXPECT_EQ(Step(), 8);
    Tick();
    EXPECT_EQ(Journal().back().state, "Success") << "the hand celebrates";

    // T12: the success screen leads back to the menu, the game reset.
    tutorial_testing::FlagsManager& flags = Live(t.flags);
    flags.SetFlag(Flag::ClockRepaired, true);
    Tap(Live(t.success).entity());
    for (const auto& [flag, value] : flags.flagsDictionary) {
        EXPECT_FALSE(value) << ToString(flag);
    }
    Advance(2.0);
    EXPECT_EQ(LoadedSceneNames(), std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(Live(t.menu.game).Level(), ARLevel::Tutorial);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(TutorialEndToEndTest, TheQuitButtonLeadsBackToTheMenuAtAnyStep) {
    EnterTutorial();
    int quits = 0;
    Live(t.screen).OnQuit.Add([&] { ++quits; });
    Tap("PrintNextButton");
    Tap("TutorialQuitButton");
    EXPECT_EQ(quits, 1);
    Advance(2.0);
    EXPECT_EQ(LoadedSceneNames(), std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(TutorialEndToEndTest, EscapeOpensTheQuitPopUpOutsideThePuzzleAndItsYesLeadsBackToTheMenu) {
    EnterTutorial();
    Tap("PrintNextButton");
    Markers().Show("Marker00");
    Advance(2.5);
    Tap("TorchButton");
    ASSERT_TRUE(Until([this] { return Step() == 5; }, 20));

    // With the hand's puzzle open the key does nothing.
    Tap(Live(t.handModel));
    ASSERT_TRUE(t.view.puzzle->entity().activeSelf());
    PressEscape();
    EXPECT_FALSE(Live(t.quit).entity().activeSelf());
    Tap(t.view.quit->entity());
    ASSERT_FALSE(t.view.puzzle->entity().activeSelf());

    PressEscape();
    ASSERT_TRUE(Live(t.quit).entity().activeSelf());
    Advance(0.25);
    tutorial_testing::FlagsManager& flags = Live(t.flags);
    Tap("QuitPopUpYes");
    EXPECT_FALSE(flags.IsFlagSet(Flag::HandHasDoneMoves)) << "the progress is reset";
    Advance(2.0);
    EXPECT_EQ(LoadedSceneNames(), std::vector<std::string>{"MainMenu"});
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(TutorialEndToEndTest, LeftAloneTheSuccessScreenGoesAndTheTutorialEndsByItself) {
    EnterTutorial();
    int finished = 0;
    Live(t.screen).OnFinished.Add([&] { ++finished; });
    Live(t.states[0]).End();
    Live(t.flags).SetFlag(Flag::TutorialFinished, true);
    Live(t.states[1]).End();
    const double shown = engine::Time::time();
    ASSERT_TRUE(Live(t.success).entity().activeSelf());
    Advance(FrameAt(shown + 7.5) - kFrame - engine::Time::time());
    EXPECT_TRUE(Live(t.success).entity().activeSelf());
    Tick();
    EXPECT_FALSE(Live(t.success).entity().activeSelf()) << "the success screen stays 7.5 s";
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Step(), 0);
    Advance(shown + 8 - engine::Time::time());
    Advance(2.0);
    EXPECT_EQ(LoadedSceneNames(), std::vector<std::string>{"MainMenu"}) << "the last state ends after 8 s";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
