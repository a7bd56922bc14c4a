/*
 * Plays the tutorial puzzle by tapping its move buttons and checks the verdict and what follows
 * from it. OpenView gives the puzzle the hand's moves, opens it and clears the journal, sounds and
 * log, so that only the reaction to the presses is recorded. After the third answer the journal
 * tells when its animation ends and the verdict begins. A win sets the flag, shows the reward and
 * closes the view; a wrong answer clears the slots and leaves the view open for another try.
 */
#include "game/tutorial/HandTutorialEnigma.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/gameplay/State.h"
#include "game/tutorial/TutorialHandAnimationsController.h"
#include "tests/game/tutorial/TutorialRig.h"

namespace {

using engine::InputSimulator;
using engine::LogLevel;
using enigma_testing::Flag;
using tutorial_testing::Entered;
using tutorial_testing::FrameAt;
using tutorial_testing::HandView;
using tutorial_testing::Journal;
using tutorial_testing::Move;

class HandTutorialEnigmaTest : public enigma_testing::PuzzleTest {
  protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        Journal().clear();
    }

    HandView OpenView(const std::vector<Move>& hand, int label = -1) {
        BuildGame({.level = ARLevel::Tutorial});
        HandView view;
        BuildView<HandTutorialEnigma>("HandTutorialEnigma", [&](HandTutorialEnigma& puzzle) {
            tutorial_testing::ConfigureHandView(view, puzzle, "Ring", label);
        });
        // The moves are handed over directly, so these tests need no animated hand to perform them
        // first.
        view.puzzle->SetHandMoves(hand);
        // What touching the hand does in the tutorial.
        game.flags->SetFlag(Flag::InEnigma, true);
        view.puzzle->entity().SetActive(true);
        // One frame lets the opening settle before the records are cleared.
        Tick();
        Journal().clear();
        game.audio->Clear();
        log.Clear();
        return view;
    }

    void Press(const HandView& view, Move move) {
        // A fatal assertion leaves only this helper, not the calling test, so after a failed tap
        // the test goes on and further checks may fail as well.
        ASSERT_TRUE(InputSimulator::Tap(view.ButtonFor(move).entity()));
        // The tap is spread over several frames and has to be complete before the next press
        // begins.
        Frames(InputSimulator::kTapFrames);
    }

    // The time the view last entered `state`; -1 when it has not.
    static double EnteredAt(const std::string& state) {
        // The search runs from the newest entry back, since a state can be entered more than once.
        for (auto it = Journal().rbegin(); it != Journal().rend(); ++it) {
            if (it->state == state) {
                return it->at;
            }
        }
        return -1;
    }

    // The clips started, in order.
    std::vector<std::string> Plays() const {
        std::vector<std::string> plays = Played();
        // Other audio actions are listed too, so only the lines that start a clip are kept.
        std::erase_if(plays, [](const std::string& line) { return !line.starts_with("play:"); });
        return plays;
    }

    static std::vector<bool> SlotsShown(const HandView& view) {
        std::vector<bool> shown;
        for (const engine::Image* slot : view.slots) {
            shown.push_back(slot->entity().activeSelf());
        }
        return shown;
    }
};

TEST_F(HandTutorialEnigmaTest, EachAnswerMustBeatTheHandsMoveAtItsPlace) {
    struct Case {
        std::vector<Move> hand;
        std::vector<Move> answers;
        bool solved;
    };
    // The answer at each place must be the move that beats the hand's, and one miss is enough to
    // fail: the second row is right twice and wrong at the end. Equal moves do not win, as the
    // third row shows.
    const std::vector<Case> cases = {
        {{Move::Rock, Move::Paper, Move::Scissors}, {Move::Paper, Move::Scissors, Move::Rock}, true},
        {{Move::Rock, Move::Paper, Move::Scissors}, {Move::Paper, Move::Scissors, Move::Paper}, false},
        {{Move::Rock, Move::Paper, Move::Scissors}, {Move::Rock, Move::Paper, Move::Scissors}, false},
        {{Move::Rock, Move::Rock, Move::Rock}, {Move::Scissors, Move::Paper, Move::Paper}, false},
        {{Move::Scissors, Move::Scissors, Move::Scissors}, {Move::Rock, Move::Rock, Move::Rock}, true},
        {{Move::Paper, Move::Rock, Move::Scissors}, {Move::Scissors, Move::Paper, Move::Rock}, true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SetUp();
        const Case& c = cases[i];
        const HandView view = OpenView(c.hand);
        Press(view, c.answers[0]);
        Press(view, c.answers[1]);
        // Each press fills the next slot from the left, so after two answers the third is still
        // hidden.
        EXPECT_EQ(SlotsShown(view), (std::vector<bool>{true, true, false})) << i;
        EXPECT_EQ(view.slots[1]->sprite.Get(), c.answers[1] == Move::Paper ? view.puzzle->paperSprite.Get()
                                               : c.answers[1] == Move::Rock
                                                   ? view.puzzle->rockSprite.Get()
                                                   : view.puzzle->scissorsSprite.Get())
            << i;
        EXPECT_TRUE(view.quit->interactable) << "the player may still leave";
        Press(view, c.answers[2]);
        EXPECT_FALSE(view.quit->interactable) << "the answer is being checked";

        // The third answer's animation plays out, then the verdict.
        const double third = EnteredAt("ThirdChoose");
        // EnteredAt gives -1 for a state not reached, which would make the times computed from it
        // meaningless, so the test stops here in that case.
        ASSERT_GT(third, 0) << i;
        EXPECT_GT(EnteredAt("FirstChoose"), 0);
        EXPECT_GT(EnteredAt("SecondChoose"), EnteredAt("FirstChoose"));
        // Time stops one frame before the verdict is due to show that neither outcome comes early;
        // the next Tick must then bring it.
        Advance(FrameAt(third + 0.4) - kFrame - engine::Time::time());
        EXPECT_EQ(EnteredAt("Good"), -1) << i;
        EXPECT_EQ(EnteredAt("Wrong"), -1) << i;
        Tick();
        const std::string verdict = c.solved ? "Good" : "Wrong";
        EXPECT_EQ(EnteredAt(verdict), FrameAt(third + 0.4)) << i;

        if (c.solved) {
            Advance(2.0);
            EXPECT_TRUE(view.puzzle->IsResolved()) << i;
            EXPECT_FALSE(view.puzzle->entity().activeSelf()) << "solving closes the view";
            EXPECT_TRUE(game.flags->IsFlagSet(Flag::TutorialEnigmaSolved));
            EXPECT_FALSE(game.flags->flagsDictionary[Flag::InEnigma]);
            const Tarvix::Lumora::Item* shown = game.ui->ShownItem();
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->itemName, "Ring");
            // The three Great clips belong to the success as a whole and are followed by Win.
            EXPECT_EQ(Plays(),
                      (std::vector<std::string>{"play:Great1", "play:Great2", "play:Great3", "play:Win"}));
        } else {
            // The reset comes with the animation event at 1.1 s into the failure.
            Advance(FrameAt(engine::Time::time() + 1.1) - kFrame - engine::Time::time());
            EXPECT_EQ(SlotsShown(view), (std::vector<bool>{true, true, true})) << i;
            Advance(2 * kFrame);
            EXPECT_EQ(SlotsShown(view), (std::vector<bool>{false, false, false})) << i;
            EXPECT_TRUE(view.puzzle->playerMoves.empty());
            // The quit button becomes usable only some time after the slots are cleared, so a
            // short wait is needed before it is checked.
            Advance(0.25);
            EXPECT_TRUE(view.quit->interactable) << i;
            EXPECT_TRUE(view.puzzle->entity().activeSelf()) << "a failure leaves the view open";
            EXPECT_FALSE(game.flags->IsFlagSet(Flag::TutorialEnigmaSolved));
            // Even the row with two right answers plays no Great clip, so the answers are not
            // judged aloud one at a time.
            EXPECT_EQ(Plays(), std::vector<std::string>{"play:Wrong Answer"});
        }
        EXPECT_EQ(log.Count(LogLevel::Error), 0u) << i;
        TearDown();
    }
}

TEST_F(HandTutorialEnigmaTest, AFourthPressChangesNothingAndTheFailureLetsThePlayerTryAgain) {
    const HandView view = OpenView({Move::Rock, Move::Paper, Move::Scissors});
    Press(view, Move::Rock);
    Press(view, Move::Rock);
    Press(view, Move::Rock);
    Press(view, Move::Paper);
    // The fourth press comes while the answer is being checked and is dropped: Paper is neither
    // added to the list nor drawn over the Rock in the first slot.
    EXPECT_EQ(view.puzzle->playerMoves, (std::vector<Move>{Move::Rock, Move::Rock, Move::Rock}));
    EXPECT_EQ(view.slots[0]->sprite.Get(), view.puzzle->rockSprite.Get());
    // Two seconds cover the 0.4 of the third answer's animation and the 1.1 until the reset event.
    Advance(2.0);
    EXPECT_TRUE(view.puzzle->playerMoves.empty());

    // These answers beat Rock, Paper and Scissors in turn, so the puzzle can still be solved after
    // a failure.
    Press(view, Move::Paper);
    Press(view, Move::Scissors);
    Press(view, Move::Rock);
    Advance(3.0);
    EXPECT_TRUE(view.puzzle->IsResolved());
    EXPECT_TRUE(game.flags->IsFlagSet(Flag::TutorialEnigmaSolved));
}

TEST_F(HandTutorialEnigmaTest, TakingTheRewardEndsTheLabelledStateOnceAndStopsTheHandsLoop) {
    struct Counter {
        int ended = 0;
    };
    Counter waiting;
    Counter other;
    HandView view;
    BuildGame({.level = ARLevel::Tutorial});
    engine::Entity& states = engine::Entity::Create("States");
    // The counters are declared before the states because each listener keeps a reference to one
    // of them for as long as it stays registered.
    auto makeState = [&](const std::string& name, int label, Counter& counter) {
        auto& entity = engine::Entity::Create(name, &states);
        State& state = entity.AddComponent<State>();
        state._label = label;
        state.Ended.Add([&counter] { ++counter.ended; });
        return &state;
    };
    // Only label 3 is given to the puzzle below. The state labelled 4 shows that no other state is
    // ended along with it.
    makeState("HandPuzzleState", 3, waiting);
    makeState("OtherState", 4, other);
    TutorialHandAnimationsController* controller = nullptr;
    // The controller has to exist before the view is built, since the puzzle receives a pointer to
    // it there.
    Construct([&] {
        auto& hand = engine::Entity::Create("Hand Controller");
        controller = &hand.AddComponent<TutorialHandAnimationsController>();
    });
    BuildView<HandTutorialEnigma>("HandTutorialEnigma", [&](HandTutorialEnigma& puzzle) {
        tutorial_testing::ConfigureHandView(view, puzzle, "Ring", 3);
        puzzle._controller = controller;
    });
    // Playing is switched on first, so that finding it off after the win shows that the puzzle
    // switched it off.
    controller->SetShouldPlay(true);
    view.puzzle->SetHandMoves({Move::Rock, Move::Rock, Move::Rock});
    view.puzzle->entity().SetActive(true);
    Tick();
    for (int i = 0; i < 3; ++i) {
        Press(view, Move::Paper);
    }
    Advance(3.0);
    ASSERT_TRUE(view.puzzle->IsResolved());
    EXPECT_FALSE(controller->ShouldPlay()) << "the hand stops its moves";
    EXPECT_FALSE(controller->IsPlaying());
    EXPECT_EQ(waiting.ended, 0) << "the state waits for the reward to be taken";

    // The click on the reward screen ends the state, not the win itself, which leaves it open
    // until the player has seen the item.
    game.ui->CollectItemScreen_OnClick();
    EXPECT_EQ(waiting.ended, 1);
    Advance(2.0);
    // A second reward goes through the same screen and the same click. If the puzzle were still
    // listening, the count would rise to 2.
    game.ui->DisplayItemCollectedScreen(&enigma_testing::MakeReward("Key"));
    game.ui->CollectItemScreen_OnClick();
    Advance(2.0);
    EXPECT_EQ(waiting.ended, 1) << "later rewards do not end it again";
    EXPECT_EQ(other.ended, 0);
    EXPECT_FALSE(game.ui->ItemCollectedScreenClicked.HasListeners());
}

TEST_F(HandTutorialEnigmaTest, NoLabelNoRewardOrNoInventoryOnlyClosesTheView) {
    const HandView view = OpenView({Move::Rock, Move::Rock, Move::Rock});
    // The reward is removed after the view has opened but before the answers, so the answers are
    // right and only the reward is lacking.
    view.puzzle->reward = nullptr;
    for (int i = 0; i < 3; ++i) {
        Press(view, Move::Paper);
    }
    Advance(3.0);
    // Without a reward the win is not recorded: the puzzle stays unresolved and its flag unset,
    // yet the view closes so that the player is not held in it.
    EXPECT_FALSE(view.puzzle->IsResolved());
    EXPECT_FALSE(view.puzzle->entity().activeSelf());
    EXPECT_FALSE(game.flags->IsFlagSet(Flag::TutorialEnigmaSolved));
    EXPECT_EQ(game.ui->ShownItem(), nullptr);
    EXPECT_FALSE(game.ui->ItemCollectedScreenClicked.HasListeners());
}

}  // namespace
