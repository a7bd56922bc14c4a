/*
 * Plays the four-token mirror puzzle with simulated drags and taps and checks its sounds, its
 * flags and how its view closes. OpenMirror builds the view, sets the starting flags, shows it and
 * clears what was recorded so far, so the tests see just what their own moves cause. A full board
 * is what triggers the check: a wrong one plays a sound and stays playable, a right one puts the
 * puzzle on standby, and it resolves after a delay.
 */
#include "game/enigmas/MirrorEnigma.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/enigmas/TokenRig.h"

namespace {

using enigma_testing::Flag;
using enigma_testing::Token;
using enigma_testing::TokenBoard;
using enigma_testing::TokenLayout;
using Tarvix::Lumora::MirrorEnigma;

struct Mirror {
    MirrorEnigma* puzzle = nullptr;
    TokenBoard board;
};

class MirrorEnigmaTest : public enigma_testing::TokenPuzzleTest {
  protected:
    // The Orlith memories: four tokens, the slots expecting 1, 3, 2, 4 from left to right.
    Mirror OpenMirror(bool eventDone = false) {
        BuildGame();
        Mirror mirror;
        mirror.puzzle = &BuildView<MirrorEnigma>("MirrorEnigma", [&](MirrorEnigma& puzzle) {
            puzzle._sceneName = "Orlith - Mirror";
            TokenLayout layout;
            layout.panel = "MemoryPanel";
            layout.tray = "MemoryTray";
            layout.slotPrefix = "MemorySlot";
            layout.tokenPrefix = "Memory";
            // A token's number is its index plus one, so slot 1 expects tokens[2] and the winning
            // Place order is {0, 2, 1, 3}.
            layout.expected = {1, 3, 2, 4};
            layout.tokenSounds = false;
            mirror.board = enigma_testing::BuildTokenBoard(puzzle.entity(), layout);
            puzzle._tokenSlots.assign(mirror.board.slots.begin(), mirror.board.slots.end());
            puzzle._tokens.assign(mirror.board.tokens.begin(), mirror.board.tokens.end());
            puzzle._solution = &engine::Assets::Create<engine::AudioClip>("Chime", 1.0f);
            puzzle._failed = &engine::Assets::Create<engine::AudioClip>("Crack", 0.03125f);
        });
        // Solving flips this flag, so its starting value decides what a test has to expect at the
        // end.
        game.flags->SetFlag(Flag::MirrorEventDone, eventDone);
        game.flags->SetFlag(Flag::InEnigma, true);
        mirror.puzzle->entity().SetActive(true);
        Tick();
        log.Clear();
        game.audio->Clear();
        return mirror;
    }
};

TEST_F(MirrorEnigmaTest, AFullWrongArrangementCracksThenTheRightOneEndsTheMirrorsEvent) {
    Mirror mirror = OpenMirror();
    // Memories 2 and 3 swapped.
    Place(mirror.board, {0, 1, 2});
    EXPECT_TRUE(Started().empty()) << "fewer tokens than slots: no sound at all";
    // The fourth token fills the last slot, which is what sets off the check.
    DragOnto(*mirror.board.tokens[3], mirror.board.slots[3]->entity());
    EXPECT_EQ(Started(), std::vector<std::string>{"play:Crack"});
    EXPECT_FALSE(mirror.puzzle->IsStandedBy());
    for (const Token* token : mirror.board.tokens) {
        EXPECT_TRUE(token->IsPosed()) << "the tokens stay where they are";
    }

    // Memory 2 taken off, memory 3 moved to the second slot, memory 2 onto the third.
    TapOn(*mirror.board.tokens[1]);
    UntilHome(mirror.board);
    DragOnto(*mirror.board.tokens[2], mirror.board.slots[1]->entity());
    EXPECT_EQ(game.audio->Count("play", "Crack"), 1) << "a token is off its slot";
    DragOnto(*mirror.board.tokens[1], mirror.board.slots[2]->entity());
    EXPECT_EQ(game.audio->Count("play", "Crack"), 1);
    // Standby begins with the correct drop itself, before the delay and the closing sound.
    EXPECT_TRUE(mirror.puzzle->IsStandedBy());

    Advance(1.25);
    EXPECT_TRUE(mirror.puzzle->IsResolved());
    EXPECT_FALSE(mirror.puzzle->entity().activeSelf());
    EXPECT_FALSE(game.flags->IsFlagSet(Flag::InEnigma));
    EXPECT_EQ(game.audio->Count("play", "Chime"), 1);
    EXPECT_TRUE(game.flags->IsFlagSet(Flag::MirrorEventDone));

    // Solved once.
    mirror.puzzle->CheckSolution();
    mirror.puzzle->Resolve();
    EXPECT_EQ(game.audio->Count("play", "Chime"), 1);
    // A second flip would have cleared the flag, so finding it still set shows that the repeated
    // calls did nothing.
    EXPECT_TRUE(game.flags->IsFlagSet(Flag::MirrorEventDone));
}

TEST_F(MirrorEnigmaTest, SolvingTogglesTheMirrorEventFlag) {
    // The flag starts out set, so the flip on solving has to clear it.
    Mirror mirror = OpenMirror(true);
    Place(mirror.board, {0, 2, 1, 3});
    ASSERT_TRUE(mirror.puzzle->IsStandedBy());
    Advance(1.25);
    EXPECT_TRUE(mirror.puzzle->IsResolved());
    EXPECT_FALSE(game.flags->IsFlagSet(Flag::MirrorEventDone)) << "toggled, not set";
}

}  // namespace
