/*
 * Checks how the hand puzzle hands out free fingers and judges the rings once all four fingers are
 * taken. PutOnNextFinger asks the puzzle for a finger, places a ring there and lets the ring
 * report, which leads to a judgement when the hand is full. A judgement plays its sound at once,
 * and its consequence follows after a cool-down: the reward for a right hand, a touch on each
 * finger for a wrong one. The fingers' touches go into one shared journal, so their order can be
 * compared.
 */
#include "game/enigmas/HandEnigma.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/enigmas/HandRig.h"
#include "tests/game/gameplay/GameplayRig.h"

namespace {

using enigma_testing::BasicObject;
using enigma_testing::Flag;
using enigma_testing::Hand;
using enigma_testing::HandEnigma;
using enigma_testing::HandOptions;
using enigma_testing::Must;
using enigma_testing::Ring;
using enigma_testing::RingSlot;
using Tarvix::Lumora::testing::Journal;

// The fingers only note their touches here; the ring reactions have their own tests.
class HandEnigmaTest : public enigma_testing::HandTest {
  protected:
    Hand Build(const HandOptions& options = {}) {
        return BuildHand(options, [this](Hand& hand) {
            for (RingSlot* finger : hand.fingers) {
                auto& click =
                    engine::Assets::Create<Tarvix::Lumora::Interaction>(finger->entity().name + " Click");
                // Replaces what a click on the finger does with a note such as "touch by Thumb",
                // so the rings stay where they are when the puzzle touches the fingers.
                click._defaultReactionCollection._reactions = {
                    &Tarvix::Lumora::testing::MakeReaction(touches, "touch")};
                Must(finger->entity().GetComponent<BasicObject>())._clickInteraction = &click;
            }
        });
    }

    // Moves ring `number` onto the next free finger and lets it tell its finger, as a ring move does.
    static void PutOnNextFinger(const Hand& hand, int number) {
        // Asking takes the finger off the free list, so each call uses one up. An empty name means
        // that none is left.
        const std::string finger = hand.puzzle->GetNextFinger();
        ASSERT_FALSE(finger.empty());
        // Rings are numbered from 1, the vector from 0: ring 3 is rings[2].
        Ring& ring = *hand.rings[static_cast<std::size_t>(number - 1)];
        engine::Entity* target = engine::Entity::Find(finger);
        ASSERT_NE(target, nullptr);
        ring.transform().SetParent(&target->transform(), false);
        // Parent and occupied mark must be in place before CheckPosition, which makes the finger
        // read its ring and can set off the judgement of the whole hand.
        Must(target->GetComponent<RingSlot>())._isOccupied = true;
        ring.CheckPosition();
    }

    Journal touches;
};

TEST_F(HandEnigmaTest, RingsGoToTheLowestFreeFingerAndAFreedFingerComesBackInOrder) {
    const Hand hand = Build();
    HandEnigma& puzzle = *HandEnigma::Instance();
    EXPECT_EQ(&puzzle, hand.puzzle);
    EXPECT_EQ(puzzle.GetNextFinger(), "Thumb");
    EXPECT_EQ(puzzle.GetNextFinger(), "Index");
    EXPECT_EQ(puzzle.GetNextFinger(), "Ring");
    // Only Pinky was still free, so giving Index back makes the 2 in the log. Index is then
    // offered before Pinky, although it was added later.
    puzzle.RingRemovedFromFinger(Finger::Index);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"<color=cyan> [fingerStack] ---------------</color> 2"});
    EXPECT_EQ(puzzle.GetNextFinger(), "Index");
    // Taking a finger by its value removes it from the free list too, which leaves the list empty.
    EXPECT_EQ(puzzle.GetFingerByEnum(Finger::Pinky), "Pinky");
    EXPECT_TRUE(puzzle.fingersStack.empty());

    log.Clear();
    EXPECT_EQ(puzzle.GetNextFinger(), "");
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"error incoming"});
    // Taking a finger that is not free names it and changes nothing; one freed twice is offered twice.
    EXPECT_EQ(puzzle.GetFingerByEnum(Finger::Thumb), "Thumb");
    puzzle.RingRemovedFromFinger(Finger::Ring);
    puzzle.RingRemovedFromFinger(Finger::Ring);
    puzzle.RingRemovedFromFinger(Finger::Thumb);
    // The list is kept in finger order, not in order of return: Thumb came back last and still
    // stands first. Duplicates are kept.
    EXPECT_EQ(puzzle.fingersStack, (std::vector<Finger>{Finger::Thumb, Finger::Ring, Finger::Ring}));
}

TEST_F(HandEnigmaTest, AWrongFullHandPlaysTheErrorOnceThenTouchesEveryFingerAfterTheCoolDown) {
    const Hand hand = Build();
    hand.puzzle->SetEnabled(true);
    // Rings 1, 2, 3 on Thumb, Index, Ring: not full, nothing judged.
    for (int ring : {1, 2, 3}) {
        PutOnNextFinger(hand, ring);
    }
    EXPECT_TRUE(Played().empty());
    EXPECT_EQ(hand.fingers[0]->ActualNumber(), 1U);
    // The fourth ring fills the hand. The order 1, 2, 3, 4 from Thumb to Pinky is wrong; the right
    // one is 3, 1, 4, 2.
    PutOnNextFinger(hand, 4);
    EXPECT_EQ(Played(), std::vector<std::string>{"play:sfx_rings_wrong"});
    EXPECT_FALSE(hand.puzzle->IsStandedBy());

    Advance(1.1875);
    EXPECT_TRUE(touches.empty());
    // 1.1875 + 0.0625 = 1.25 seconds. The touches fall within these last four frames, which pins
    // down the length of the cool-down.
    Advance(0.0625);
    EXPECT_EQ(touches, (Journal{"touch by Thumb", "touch by Index", "touch by Ring", "touch by Pinky"}));
    EXPECT_EQ(game.audio->Count("play", "sfx_rings_wrong"), 1);
    EXPECT_FALSE(game.flags->IsFlagSet(Flag::HandEnigmaSolved));
    EXPECT_FALSE(hand.puzzle->IsResolved());
}

TEST_F(HandEnigmaTest, ARightFullHandGivesTheRewardAfterTheCoolDownAndTogglesTheFlag) {
    struct Case {
        const char* name;
        bool reward;
        bool solved;
    };
    for (const Case c :
         {Case{"with its letter", true, true}, Case{"with no reward nothing is given", false, false}}) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh game by calling SetUp and TearDown by hand, in addition to the
        // calls gtest makes around the test body.
        SetUp();
        const Hand hand = Build({.reward = c.reward});
        hand.puzzle->SetEnabled(true);
        for (int ring : {3, 1, 4, 2}) {
            PutOnNextFinger(hand, ring);
        }
        // The right sound and the cool-down do not depend on the reward; without one, the hand is
        // simply not resolved afterwards.
        EXPECT_EQ(Played(), std::vector<std::string>{"play:sfx_rings_right"});
        EXPECT_TRUE(hand.puzzle->IsStandedBy());
        Advance(1.25);
        EXPECT_EQ(hand.puzzle->IsResolved(), c.solved);
        EXPECT_EQ(game.flags->IsFlagSet(Flag::HandEnigmaSolved), c.solved);
        EXPECT_EQ(game.ui->ShownItem(), c.solved ? hand.reward : nullptr);
        EXPECT_EQ(game.audio->Count("play", "sfx_reward"), c.solved ? 1 : 0);
        EXPECT_TRUE(touches.empty()) << "a right hand keeps its rings";
        EXPECT_TRUE(hand.puzzle->entity().activeSelf()) << "the hand does not hide itself";
        // Solved: a second judgement changes nothing.
        hand.puzzle->CheckSolution();
        hand.puzzle->Resolve();
        // A second toggle would clear the flag again, so the repeated calls must leave it as it
        // was.
        EXPECT_EQ(game.flags->IsFlagSet(Flag::HandEnigmaSolved), c.solved);
        TearDown();
    }
}

TEST_F(HandEnigmaTest, EnablingThePuzzleJudgesTheHandAtOnce) {
    const Hand hand = Build();
    hand.puzzle->SetEnabled(true);
    for (int ring : {3, 1, 4}) {
        PutOnNextFinger(hand, ring);
    }
    // Three rings are on and Pinky is free when the puzzle is switched off.
    hand.puzzle->SetEnabled(false);
    game.audio->Clear();
    // The fourth ring arrives while the puzzle is off: its finger still asks for a judgement.
    PutOnNextFinger(hand, 2);
    EXPECT_EQ(Played(), std::vector<std::string>{"play:sfx_rings_right"});
    Advance(1.25);
    ASSERT_TRUE(hand.puzzle->IsResolved());
    game.audio->Clear();
    // Enabling normally judges a full hand, but this one is resolved, so no sound may follow.
    hand.puzzle->SetEnabled(true);
    EXPECT_TRUE(Played().empty()) << "a solved hand is not judged again";
    EXPECT_FALSE(game.buttons->activeSelf()) << "shown like any puzzle";
}

TEST_F(HandEnigmaTest, ASecondHandIsDestroyedAndTheFirstStaysTheInstance) {
    const Hand hand = Build();
    EXPECT_EQ(HandEnigma::Instance(), hand.puzzle);
    auto& copy = engine::Entity::Create("HandContent Copy");
    copy.AddComponent<HandEnigma>();
    // The line is logged while the component is being added, before any frame runs. The copy is
    // gone after the next frame.
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"<color=green>[ringslots] 0</color>"});
    Tick();
    EXPECT_FALSE(engine::Entity::Find("HandContent Copy"));
    EXPECT_EQ(HandEnigma::Instance(), hand.puzzle);
}

}  // namespace
