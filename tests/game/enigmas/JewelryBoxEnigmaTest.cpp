/*
 * Plays the jewelry box by dragging jewels onto slots and reading the sounds, the slots and the
 * state of the puzzle. OpenBox builds and shows the box, then empties the logs, so a test sees
 * only what its own moves cause. A jewel dropped on a slot plays its own sound and then the check.
 * Once every slot is filled, the box either stands by and opens after a cool-down, or plays the
 * reset and sends the jewels home.
 */
#include "game/enigmas/JewelryBoxEnigma.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/enigmas/TokenRig.h"

namespace {

using enigma_testing::Flag;
using enigma_testing::Token;
using enigma_testing::TokenBoard;
using enigma_testing::TokenLayout;
using enigma_testing::TokenSlot;
using Tarvix::Lumora::JewelryBoxEnigma;

// What OpenBox built. The board counts from 0, so tokens[0] is Jewel 1 and slots[2] is the third
// slot; reward stays null when the box is opened without one.
struct Box {
    JewelryBoxEnigma* puzzle = nullptr;
    TokenBoard board;
    Tarvix::Lumora::Item* reward = nullptr;
};

class JewelryBoxEnigmaTest : public enigma_testing::TokenPuzzleTest {
  protected:
    // The Orlith box: four jewels, the slots expecting 2, 4, 1, 3 from left to right.
    Box OpenBox(TokenLayout layout = {}, bool reward = true) {
        BuildGame();
        Box box;
        layout.panel = "JewelPanel";
        layout.tray = "JewelTray";
        layout.slotPrefix = "JewelSlot";
        layout.tokenPrefix = "Jewel";
        // A layout left at its default numbers gets the Orlith ones; a test that passes other
        // numbers, such as {1, 2}, keeps them.
        if (layout.expected == TokenLayout{}.expected) {
            layout.expected = {2, 4, 1, 3};
        }
        box.puzzle = &BuildView<JewelryBoxEnigma>("JewelryBoxEnigma", [&](JewelryBoxEnigma& puzzle) {
            puzzle._sceneName = "Orlith - JewelryBox";
            box.board = enigma_testing::BuildTokenBoard(puzzle.entity(), layout);
            // The puzzle gets the same slots and tokens as the board, so what a test reads from
            // the board is what the puzzle works on.
            puzzle._tokenSlots.assign(box.board.slots.begin(), box.board.slots.end());
            puzzle._tokens.assign(box.board.tokens.begin(), box.board.tokens.end());
            puzzle._checkSolution = &engine::Assets::Create<engine::AudioClip>("Check", 0.03125f);
            puzzle._solution = &engine::Assets::Create<engine::AudioClip>("Open", 1.0f);
            puzzle._failed = &engine::Assets::Create<engine::AudioClip>("Reset", 0.5f);
            if (reward) {
                box.reward = &enigma_testing::MakeReward("Ring");
                puzzle.reward = box.reward;
            }
        });
        // Raised by hand, so that finding it lowered after the box opens shows that solving
        // cleared it.
        game.flags->SetFlag(Flag::InEnigma, true);
        box.puzzle->entity().SetActive(true);
        // One frame runs before the logs are emptied, so the sounds and lines of the start-up
        // don't end up in Started().
        Tick();
        log.Clear();
        game.audio->Clear();
        return box;
    }
};

TEST_F(JewelryBoxEnigmaTest, TheRightArrangementOpensTheBoxAfterTheCoolDown) {
    Box box = OpenBox();
    // Jewel 1 goes third, jewel 2 first, jewel 3 fourth, jewel 4 second.
    Place(box.board, {2, 0, 3});
    // Place takes a slot index for each jewel in turn: jewel 1 goes to slots[2], which expects 1,
    // jewel 2 to slots[0], which expects 2, and jewel 3 to slots[3], which expects 3. Hence three
    // "Good" sounds, each followed by a check.
    EXPECT_EQ(Started(), (std::vector<std::string>{"play:Good 1", "play:Check", "play:Good 2", "play:Check",
                                                   "play:Good 3", "play:Check"}));
    EXPECT_FALSE(box.puzzle->IsStandedBy()) << "one jewel is still in the tray";
    game.audio->Clear();

    // The last jewel goes to slots[1], which expects 4. This fills the board and starts the
    // cool-down.
    DragOnto(*box.board.tokens[3], box.board.slots[1]->entity());
    EXPECT_EQ(Started(), (std::vector<std::string>{"play:Good 4", "play:Check"}));
    for (std::size_t i = 0; i < 4; ++i) {
        const Token& token = *box.board.tokens[i];
        EXPECT_TRUE(token.IsPosed());
        // A posed jewel sits exactly on its slot, not where the pointer let it go.
        EXPECT_TRUE(enigma_testing::SamePlace(token.transform().position(),
                                              enigma_testing::Must(token.Slot()).transform().position()));
        EXPECT_EQ(enigma_testing::Must(token.Slot()).ActualNumber(),
                  enigma_testing::Must(token.Slot()).SoluceNumber());
        EXPECT_TRUE(enigma_testing::Must(token.Slot()).isOccupied);
    }
    EXPECT_TRUE(box.puzzle->IsStandedBy());
    box.puzzle->QuitEnigma();
    EXPECT_TRUE(box.puzzle->entity().activeSelf()) << "no leaving during the cool-down";

    // The two steps bracket the cool-down: the box is still closed at 1.1875 seconds and open at
    // 1.25.
    Advance(1.1875);
    EXPECT_FALSE(box.puzzle->IsResolved());
    Advance(0.0625);
    EXPECT_TRUE(box.puzzle->IsResolved());
    EXPECT_FALSE(box.puzzle->entity().activeSelf());
    EXPECT_FALSE(game.flags->IsFlagSet(Flag::InEnigma));
    EXPECT_TRUE(game.buttons->activeSelf());
    EXPECT_EQ(game.ui->ShownItem(), box.reward);
    EXPECT_EQ(game.audio->Count("play", "Open"), 1);

    // Solved once: a later check plays nothing and a second Resolve gives nothing.
    game.audio->Clear();
    // Both calls are made on a box that is already resolved and hidden, and must have no audible
    // effect.
    box.puzzle->CheckSolution();
    box.puzzle->Resolve();
    EXPECT_TRUE(Started().empty());
}

TEST_F(JewelryBoxEnigmaTest, AWrongCompleteArrangementSendsEveryJewelHomeAndFreesEverySlot) {
    Box box = OpenBox();
    // Jewels 1 and 2 swapped: slots 3 and 1 are wrong.
    Place(box.board, {0, 2, 3, 1});
    // Jewel 1 lies on slots[0], which expects 2, and jewel 2 on slots[2], which expects 1. A wrong
    // jewel stays where it is until the board is full, so "Reset" comes only after the fourth
    // check.
    EXPECT_EQ(Started(), (std::vector<std::string>{"play:Wrong 1", "play:Check", "play:Wrong 2", "play:Check",
                                                   "play:Good 3", "play:Check", "play:Good 4", "play:Check",
                                                   "play:Reset"}));
    // The slots are free as soon as the reset starts, before the jewels have glided back.
    for (const TokenSlot* slot : box.board.slots) {
        EXPECT_FALSE(slot->isOccupied);
    }
    EXPECT_FALSE(box.puzzle->IsStandedBy());
    UntilHome(box.board);
    for (const Token* token : box.board.tokens) {
        EXPECT_TRUE(enigma_testing::SamePlace(token->transform().position(), token->InitialPosition()))
            << token->entity().name;
        EXPECT_FALSE(token->IsPosed());
        EXPECT_EQ(token->Slot(), nullptr);
    }
    // Counted after the jewels are home, so the glide must not play the reset again.
    EXPECT_EQ(game.audio->Count("play", "Reset"), 1);

    // The box can be tried again, and the right arrangement opens it.
    Place(box.board, {2, 0, 3, 1});
    EXPECT_TRUE(box.puzzle->IsStandedBy());
}

TEST_F(JewelryBoxEnigmaTest, AJewelDroppedAwayFromTheSlotsGlidesHomeAndIsPutExactlyThere) {
    Box box = OpenBox();
    Token& jewel = *box.board.tokens[0];
    const engine::Vector3 home = jewel.InitialPosition();
    DragTo(jewel, {540, 1100});
    EXPECT_FALSE(jewel.IsPosed());
    EXPECT_TRUE(Started().empty()) << "no slot, no check";
    // The distance must be large at first, or the bounds on the glide below would say little.
    const float away = glm::distance(jewel.transform().position(), home);
    EXPECT_GT(away, 1.0f);

    // It glides: each frame a part of the way, never at once.
    Frames(4);
    const float gliding = glm::distance(jewel.transform().position(), home);
    EXPECT_LT(gliding, away);
    // After four frames the jewel is nearer but still more than 0.3 away, which rules out a jump
    // straight home.
    EXPECT_GT(gliding, 0.3f);
    UntilHome(box.board);
    EXPECT_TRUE(enigma_testing::SamePlace(jewel.transform().position(), home));
    EXPECT_FALSE(jewel.IsDragged());
}

TEST_F(JewelryBoxEnigmaTest, GrabbingAGlidingJewelEndsItsReturn) {
    Box box = OpenBox();
    Token& jewel = *box.board.tokens[0];
    DragTo(jewel, {540, 1100});
    Frames(3);
    // The jewel must still be on its way, otherwise the next drag would not interrupt a return.
    ASSERT_FALSE(enigma_testing::SamePlace(jewel.transform().position(), jewel.InitialPosition()));
    DragOnto(jewel, box.board.slots[2]->entity());
    EXPECT_TRUE(jewel.IsPosed());
    EXPECT_EQ(jewel.Slot(), box.board.slots[2]);
    // A return still running would pull the jewel off the slot during these twenty frames.
    Frames(20);
    EXPECT_TRUE(
        enigma_testing::SamePlace(jewel.transform().position(), box.board.slots[2]->transform().position()))
        << "nothing pulls it home any more";
    EXPECT_TRUE(box.board.slots[2]->isOccupied);
}

TEST_F(JewelryBoxEnigmaTest, AJewelClickedOnItsSlotLeavesItAndGoesHome) {
    Box box = OpenBox();
    Token& jewel = *box.board.tokens[1];
    DragOnto(jewel, box.board.slots[0]->entity());
    ASSERT_TRUE(jewel.IsPosed());
    TapOn(jewel.entity());
    EXPECT_FALSE(jewel.IsPosed());
    EXPECT_FALSE(box.board.slots[0]->isOccupied);
    // Only isOccupied tells whether a slot is free; the number outlives the jewel and is replaced
    // by the next one, here by 3.
    EXPECT_EQ(box.board.slots[0]->ActualNumber(), 2u) << "the slot keeps the last number put on it";
    UntilHome(box.board);
    EXPECT_TRUE(enigma_testing::SamePlace(jewel.transform().position(), jewel.InitialPosition()));

    // The freed slot takes another jewel.
    DragOnto(*box.board.tokens[2], box.board.slots[0]->entity());
    EXPECT_TRUE(box.board.tokens[2]->IsPosed());
    EXPECT_EQ(box.board.slots[0]->ActualNumber(), 3u);
}

TEST_F(JewelryBoxEnigmaTest, WhereTwoSlotsOverlapAJewelTakesTheFreeOne) {
    TokenLayout layout;
    layout.expected = {1, 2};
    Box box = OpenBox(layout);
    // The second slot moved onto the first.
    box.board.slots[1]->transform().SetPosition(box.board.slots[0]->transform().position());
    DragOnto(*box.board.tokens[0], box.board.slots[0]->entity());
    // Both drops aim at the same place. The first jewel occupies one slot, so the second has to
    // take the other; which of the two comes first is left open.
    DragOnto(*box.board.tokens[1], box.board.slots[0]->entity());
    ASSERT_TRUE(box.board.tokens[0]->IsPosed());
    ASSERT_TRUE(box.board.tokens[1]->IsPosed());
    EXPECT_NE(box.board.tokens[0]->Slot(), box.board.tokens[1]->Slot());
    EXPECT_TRUE(box.board.slots[0]->isOccupied);
    EXPECT_TRUE(box.board.slots[1]->isOccupied);

    // With both slots taken a third drop finds no free slot: the jewel goes home.
    TapOn(box.board.tokens[1]->entity());
    UntilHome(box.board);
    // Set by hand because the tap freed one of the slots, and the test doesn't rely on knowing
    // which.
    box.board.slots[0]->isOccupied = true;
    box.board.slots[1]->isOccupied = true;
    DragOnto(*box.board.tokens[1], box.board.slots[0]->entity());
    EXPECT_FALSE(box.board.tokens[1]->IsPosed());
}

TEST_F(JewelryBoxEnigmaTest, AJewelWithoutAnAudioPlayerIsSilentButStillChecked) {
    TokenLayout layout;
    layout.tokenPlayers = false;
    Box box = OpenBox(layout);
    DragOnto(*box.board.tokens[0], box.board.slots[2]->entity());
    // The jewel's own sound is missing, while the check, which the puzzle plays, still comes.
    EXPECT_EQ(Started(), std::vector<std::string>{"play:Check"});
}

TEST_F(JewelryBoxEnigmaTest, WithoutARewardTheBoxNeverOpens) {
    Box box = OpenBox({}, false);
    Place(box.board, {2, 0, 3, 1});
    ASSERT_TRUE(box.puzzle->IsStandedBy());
    // Longer than the 1.25 seconds after which a box with a reward is open, so the wait is not
    // what keeps this one closed.
    Advance(1.5);
    EXPECT_FALSE(box.puzzle->IsResolved());
    EXPECT_TRUE(box.puzzle->entity().activeSelf());
}

}  // namespace
