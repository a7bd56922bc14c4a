/*
 * Drives the tutorial hand through its shake and its moves on simulated time and checks when each
 * animator state is entered. BuildHand sets up the game, the puzzle view and the hand, then
 * empties the journal so that a test sees only what follows its own launch. The tests launch the
 * hand, hide or show its content, and compare the journal with times worked out by Cycle. The
 * journal is shared between tests, while `movesDoneAt` belongs to the fixture and records updates
 * of the flag HandHasDoneMoves.
 */
#include "game/tutorial/HandShifumi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/tutorial/TutorialRig.h"

namespace {

using engine::LogLevel;
using enigma_testing::Flag;
using tutorial_testing::Entered;
using tutorial_testing::FrameAt;
using tutorial_testing::Hand;
using tutorial_testing::HandView;
using tutorial_testing::Journal;
using tutorial_testing::Move;

class HandShifumiTest : public enigma_testing::PuzzleTest {
  protected:
    void SetUp() override {
        PuzzleTest::SetUp();
        // Journal() is a free function whose entries outlive the fixture, so those of an earlier
        // test are dropped here.
        Journal().clear();
    }

    void BuildHand(bool shown = true) {
        BuildGame({.level = ARLevel::Tutorial});
        // The view comes before the hand because the hand is built with a pointer to the view's
        // puzzle.
        BuildView<HandTutorialEnigma>("HandTutorialEnigma", [&](HandTutorialEnigma& puzzle) {
            tutorial_testing::ConfigureHandView(view, puzzle, "Ring", -1);
        });
        Construct([&] {
            content = &engine::Entity::Create("TutorialContent");
            hand = tutorial_testing::BuildHand(content, view.puzzle);
        });
        // As the bridge does with content whose marker is not in view: awake, then hidden.
        if (!shown) {
            content->SetActive(false);
        }
        // The moves are fixed so that the poses and their times can be predicted.
        hand.shifumi->moves = {Move::Rock, Move::Paper, Move::Scissors};
        game.flags->FlagUpdated.Add([this](Tarvix::Lumora::FlagsManager&, Flag flag, bool) {
            // The new value is ignored, so setting the flag a second time would add an entry and
            // break the checks for a single one.
            if (flag == Flag::HandHasDoneMoves) {
                movesDoneAt.push_back(engine::Time::time());
            }
        });
        Tick();
        Journal().clear();
        log.Clear();
    }

    // The hand's states after a shake that started at `launchedAt`: for each move its pose and the
    // return to rest; `endOfSequence` receives the time the sequence ends.
    static std::vector<Entered> Cycle(double launchedAt, const std::vector<std::string>& poses,
                                      double* endOfSequence) {
        std::vector<Entered> expected;
        // Each wait begins in the frame where the one before it ended, so each step is put on a
        // frame separately. Before that rounding, a launch at 0 gives the first pose at 1.15, Idle
        // at 2.75, the second pose at 3.0 and the end of three moves at 6.7.
        const double shakeRead = FrameAt(launchedAt + 0.35);
        // The `f` is deliberate in effect: 0.8f is slightly more than 0.8, which can decide the
        // frame when the sum falls on a frame boundary.
        double t = FrameAt(shakeRead + 0.8f);
        for (const std::string& pose : poses) {
            expected.push_back({pose, t});
            const double idle = FrameAt(t + (0.6f + 1.0f));
            expected.push_back({"Idle", idle});
            t = FrameAt(idle + 0.25);
        }
        *endOfSequence = t;
        return expected;
    }

    // The states entered from `from` on, the return to rest of an animator shown again aside.
    static std::vector<Entered> JournalFrom(double from) {
        std::vector<Entered> out;
        for (const Entered& e : Journal()) {
            if (e.at >= from && !(e.state == "Idle" && e.at == from)) {
                out.push_back(e);
            }
        }
        return out;
    }

    HandView view;
    Hand hand;
    engine::Entity* content = nullptr;
    std::vector<double> movesDoneAt;
};

TEST_F(HandShifumiTest, LaunchedTheHandShakesShowsItsMovesSetsTheFlagOnceAndStartsAgainFiveSecondsLater) {
    BuildHand();
    const double launched = engine::Time::time();
    hand.shifumi->LaunchShifumi();
    EXPECT_TRUE(hand.shifumi->startDoingMoves);
    double end = 0;
    // A launch made between frames shows in the animator one frame later, whereas the repeated
    // shakes below are entered exactly when the pause ends.
    std::vector<Entered> expected = {{"Shake", launched + kFrame}};
    for (const Entered& e : Cycle(launched, {"Rock", "Paper", "Scissors"}, &end)) {
        expected.push_back(e);
    }
    // Time stops one frame short of the end, so that the flag is seen unset there and set in the
    // very next frame.
    Advance(end - engine::Time::time() - kFrame);
    EXPECT_TRUE(movesDoneAt.empty());
    Tick();
    EXPECT_EQ(Journal(), expected);
    EXPECT_EQ(movesDoneAt, std::vector<double>{end});
    EXPECT_EQ(view.puzzle->handMoves, (std::vector<Move>{Move::Rock, Move::Paper, Move::Scissors}));
    EXPECT_FALSE(hand.shifumi->isTheFirstTime);

    // The pause, then the same cycle; the flag is not set again.
    Journal().clear();
    Advance(5 - kFrame);
    EXPECT_TRUE(Journal().empty());
    Tick();
    EXPECT_EQ(Journal(), (std::vector<Entered>{{"Shake", end + 5}}));
    double again = 0;
    const std::vector<Entered> second = Cycle(end + 5, {"Rock", "Paper", "Scissors"}, &again);
    // Half a second beyond the pause brings the third shake into the journal but not its first
    // pose, which needs more than a second.
    Advance(again - engine::Time::time() + 5.5);
    EXPECT_EQ(movesDoneAt.size(), 1u);
    // One shake, a pose and an Idle for each of three moves, and the next shake make 1 + 6 + 1 = 8
    // entries.
    EXPECT_EQ(Journal().size(), 1 + second.size() + 1) << "a third shake 5 s after the second sequence";
    EXPECT_EQ(Journal().back(), (Entered{"Shake", again + 5}));
    EXPECT_EQ(game.audio->Count("play", "Swoosh"), 3) << "a swoosh with each of the three shakes";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(HandShifumiTest, HiddenMidCycleTheHandResumesFiveSecondsAfterItIsShownAgainWithItsWhirr) {
    BuildHand();
    hand.shifumi->LaunchShifumi();
    // Two seconds after the launch the hand is holding its first pose, so it is hidden in the
    // middle of a move.
    Advance(2.0);
    EXPECT_EQ(hand.whirr->isPlaying(), false) << "no whirr on the first showing";
    content->SetActive(false);
    Advance(3.0);
    EXPECT_TRUE(movesDoneAt.empty()) << "a hidden hand does not go on";
    const double shown = engine::Time::time();
    content->SetActive(true);
    EXPECT_TRUE(hand.whirr->isPlaying());
    EXPECT_FALSE(hand.shifumi->isAnimating);
    Journal().clear();
    Advance(5 - kFrame);
    // The search starts one frame after the showing, which leaves out what the animator enters on
    // being shown again.
    EXPECT_TRUE(JournalFrom(shown + kFrame).empty());
    Tick();
    EXPECT_EQ(JournalFrom(shown + kFrame), (std::vector<Entered>{{"Shake", shown + 5}}));
    Advance(15);
    EXPECT_EQ(movesDoneAt.size(), 1u) << "the resumed cycle ends the first sequence";
}

TEST_F(HandShifumiTest, LaunchedWhileHiddenTheHandStartsWhenShown) {
    BuildHand(false);
    hand.shifumi->LaunchShifumi();
    // The launch is remembered while the content is hidden, but the five seconds start only at the
    // showing; the ten that pass here do not count towards them.
    Advance(10);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "nothing is started on a hidden hand";
    const double shown = engine::Time::time();
    content->SetActive(true);
    Advance(5);
    ASSERT_FALSE(JournalFrom(shown + kFrame).empty());
    EXPECT_EQ(JournalFrom(shown + kFrame).back(), (Entered{"Shake", shown + 5}));
    Advance(10);
    EXPECT_EQ(movesDoneAt.size(), 1u);
}

TEST_F(HandShifumiTest, ShownAgainAfterTheTutorialTheHandCelebratesAndASolvedPuzzleStopsTheCycle) {
    BuildHand();
    hand.shifumi->LaunchShifumi();
    // The first sequence ends after about 6.7 seconds and the next shake would come five seconds
    // later, so at 8 the hand is resting between the two.
    Advance(8);
    ASSERT_EQ(movesDoneAt.size(), 1u);
    game.flags->SetFlag(Flag::TutorialEnigmaSolved, true);
    game.flags->SetFlag(Flag::TutorialFinished, true);
    content->SetActive(false);
    Tick();
    const double shown = engine::Time::time();
    content->SetActive(true);
    // Ten seconds would be enough for another shake after the usual pause, so "Success" as the
    // only state shows that the cycle has ended.
    Advance(10);
    std::vector<std::string> states;
    for (const Entered& e : JournalFrom(shown + kFrame)) {
        states.push_back(e.state);
    }
    EXPECT_EQ(states, std::vector<std::string>{"Success"});
    EXPECT_EQ(JournalFrom(shown + kFrame).front().at, FrameAt(shown + 2.5));
    Advance(1.0);
    EXPECT_EQ(game.audio->Count("play", "Grab"), 1) << "the grab of the celebration";
}

}  // namespace
