/*
 * Drives the tutorial overlay through its steps in the full scene and checks which step is
 * current, which key the dialog bar shows and which step object is active. Most input is a
 * player's, by taps and scripted markers, while some tests call TutorialScreen or set flags
 * directly to reach cases that taps do not. Timed steps are checked against the engine clock, so
 * the order of Tick, Advance and time readings matters.
 */
#include "game/tutorial/TutorialScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/ar/Live.h"
#include "tests/game/tutorial/TutorialSceneRig.h"

namespace {

using engine::LogLevel;
using lumora_tests::Live;
using tutorial_testing::Flag;

class TutorialScreenTest : public tutorial_testing::TutorialSceneTest {
  protected:
    // Through the first steps as a player does, up to the Observe step.
    void ReachObserve() {
        EnterTutorial();
        Tap("PrintNextButton");
        Markers().Show("Marker00");
        Tick();
        // The Move step lasts 2.5 seconds. Tapping the torch before it is over would ask for step
        // 4 from step 2 and be refused.
        Advance(2.5);
        Tap("TorchButton");
        ASSERT_EQ(Step(), 4);
        // Kept so that a test can advance to a moment counted from here, however many frames it
        // has used in between.
        observeShown = engine::Time::time();
    }

    // Returns the step messages in the order they were logged since the log was last cleared,
    // leaving out other messages.
    std::vector<std::string> StepLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : log.Texts(LogLevel::Info)) {
            if (line.starts_with("actualStep : ")) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    double observeShown = 0;
};

TEST_F(TutorialScreenTest, AMarkerAlreadyInViewSkipsTheScanStepAndBothMoveRoutinesAdvance) {
    EnterTutorial();
    Markers().Show("Marker00");
    Tick();
    EXPECT_EQ(Step(), 0) << "the marker's request for the Move step is not the next step";
    EXPECT_TRUE(Live(t.screen).IsMarkerScanned());
    // Drops the messages of the earlier steps, so StepLines starts with what the tap causes.
    log.Clear();
    Tap("PrintNextButton");
    const double shown = engine::Time::time();
    EXPECT_EQ(Step(), 2);
    EXPECT_EQ(Bar(), "TutorialMove");
    EXPECT_EQ(StepLines(), (std::vector<std::string>{"actualStep : 2", "actualStep : 2"}));
    // Stops one frame short of 2.5 seconds, where the step must still be 2; the single Tick below
    // then completes the wait.
    Advance(shown + 2.5 - kFrame - engine::Time::time());
    EXPECT_EQ(Step(), 2);
    Tick();
    EXPECT_EQ(Step(), 4) << "the two routines both went on, through the torch step";
    EXPECT_EQ(Bar(), "TutorialObserve");
    // Each routine adds one step in the same frame, 2 to 3 and then 3 to 4, so the Observe step is
    // reached without a tap on the torch.
    EXPECT_EQ(StepLines(), (std::vector<std::string>{"actualStep : 2", "actualStep : 2", "actualStep : 3",
                                                     "actualStep : 4"}));
}

TEST_F(TutorialScreenTest, OnlyTheNextStepCanBeAskedFor) {
    EnterTutorial();
    Tap("PrintNextButton");
    Markers().Show("Marker00");
    Tick();
    Advance(2.5);
    ASSERT_EQ(Step(), 3);
    TutorialScreen& screen = Live(t.screen);
    // From step 3 only 4 is accepted: 5 would skip a step and 3 is the current one.
    screen.IncreaseStepTutorial(5);
    EXPECT_EQ(Step(), 3);
    screen.IncreaseStepTutorial(3);
    EXPECT_EQ(Step(), 3);
    screen.IncreaseStepTutorial(4);
    EXPECT_EQ(Step(), 4);
    screen.IncreaseStepTutorial(5);
    EXPECT_EQ(Step(), 5);
    EXPECT_EQ(Bar(), "TutorialTouch");
    screen.HideStepObject(4);
    EXPECT_TRUE(Live(t.touchFinger).activeSelf()) << "only the current step's object can be hidden";
    screen.HideStepObject(5);
    EXPECT_FALSE(Live(t.touchFinger).activeSelf());
    // Shows the current step's object again without changing the step.
    screen.UpdateTutorial();
    EXPECT_TRUE(Live(t.touchFinger).activeSelf());
}

TEST_F(TutorialScreenTest, TheObserveStepWaitsForTheHandsMovesEvenWhenTheMarkerIsLostAndOtherFlagsChange) {
    ReachObserve();
    // The marker is lost before the hand is asked to play: the hand is hidden.
    Markers().Hide("Marker00");
    Tick();
    ASSERT_FALSE(Live(t.handModel).activeInHierarchy());
    // Runs to 2 seconds after the Observe step appeared, taking off the time that hiding the
    // marker has used.
    Advance(observeShown + 2 - engine::Time::time());
    EXPECT_TRUE(Live(t.shifumi).startDoingMoves) << "the hidden hand got the order";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // Other flags change meanwhile; the step keeps waiting for the moves.
    Live(t.flags).SetFlag(Flag::ClockRepaired, true);
    Live(t.flags).SetFlag(Flag::InEnigma, true);
    Live(t.flags).SetFlag(Flag::InEnigma, false);
    Advance(10);
    EXPECT_EQ(Step(), 4);
    EXPECT_FALSE(Live(t.flags).IsFlagSet(Flag::HandHasDoneMoves)) << "a hidden hand shows nothing";

    // Back in view, the hand plays its game and the step is left.
    Markers().Show("Marker00");
    ASSERT_TRUE(Until([this] { return Live(t.flags).IsFlagSet(Flag::HandHasDoneMoves); }, 20));
    EXPECT_EQ(Step(), 5);
    EXPECT_EQ(Bar(), "TutorialTouch");

    // In the Touch step, opening the puzzle hides the finger once; later flags change nothing.
    Tap(Live(t.handModel));
    EXPECT_FALSE(Live(t.touchFinger).activeSelf());
    EXPECT_EQ(Bar(), "TutorialEnigma");
    Live(t.flags).SetFlag(Flag::ClockRepaired, false);
    EXPECT_EQ(Step(), 5);
    EXPECT_EQ(Bar(), "TutorialEnigma");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(TutorialScreenTest, StepsAndKeysOfDifferentLengthsAreReported) {
    EnterTutorial();
    TutorialScreen* screen = nullptr;
    auto& prefab = engine::Assets::Create<engine::Prefab>("Short Overlay", [&](engine::Entity& root) {
        screen = &root.AddComponent<TutorialScreen>();
        // Two keys against eight step objects.
        screen->_localizationIDs = {"TutorialPrint", "TutorialScan"};
    });
    engine::Instantiate(prefab);
    // Cleared after the instantiation, so the message must come from the frame that follows.
    log.Clear();
    Tick();
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "<color=red>[TutorialScreen]</color> not the same collection size "
                             "between steps objects and their localizations"));
    EXPECT_EQ(Live(screen).StepsObjects().size(), 8u);
}

TEST_F(TutorialScreenTest, ASecondTutorialManagerRemovesItselfAndTheFirstStaysInCharge) {
    EnterTutorial();
    TutorialManager* first = TutorialManager::Instance();
    ASSERT_EQ(first, t.manager.Get());
    EXPECT_TRUE(first->TutorialSceneLoaded());
    EXPECT_TRUE(first->TutorialDependenciesLoaded());
    auto& second = engine::Entity::Create("Second TutorialManager").AddComponent<TutorialManager>();
    // The Ref turns false when the component is destroyed; the plain reference must not be used
    // after the Tick.
    engine::Ref<TutorialManager> secondRef(&second);
    Tick();
    EXPECT_FALSE(secondRef) << "the newcomer is gone";
    EXPECT_EQ(TutorialManager::Instance(), first);
}

}  // namespace
