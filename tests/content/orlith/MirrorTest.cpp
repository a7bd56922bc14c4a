/*
 * Plays the mirror's event: closed before the cinematic, solved with the memories in order, and
 * left open after a wrong order. The story flags come from a helper that must run after the game
 * is entered, since the flags manager belongs to the main scene, and before the marker is shown.
 * Scripts do the dragging, and entity lookups tell whether the ghost or the memory view is active.
 */
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "game/enigmas/MirrorELV.h"
#include "game/enigmas/MirrorEnigma.h"
#include "tests/content/orlith/OrlithPlaceRig.h"

namespace lumora_tests {
namespace {

using Flag = Tarvix::Lumora::FlagsManager::Flag;

class OrlithMirrorTest : public OrlithPlaceTest {
  protected:
    // What the main scene does once the diary gives the fourth letter: the story lets her out and
    // her cinematic has been shown.
    static void FourLettersFound() {
        // Both flags are set directly, so no other place needs to be played to reach this point of
        // the story.
        Flags().SetFlag(Flag::First4PathsCompleted, true);
        Flags().SetFlag(Flag::ElizabethCinematicShown, true);
    }
};

TEST_F(OrlithMirrorTest, TheMirrorWaitsForHerCinematic) {
    EnterOrlithGame();
    Expect(
        "show 4\n"
        "expect scene \"Orlith - Mirror\"\n"
        "tap Mirror\n"
        "expect flag InEnigma False\n"
        "wait 2\n");
    EXPECT_EQ(engine::Entity::Find("Elisabeth"), nullptr) << "she stays in the glass";
    EXPECT_EQ(engine::Entity::Find("MirrorEnigma"), nullptr);
}

TEST_F(OrlithMirrorTest, SheStepsOutAndHerMemoriesInOrderEndTheMirrorsEvent) {
    EnterOrlithGame();
    FourLettersFound();
    Expect(
        "show 4\n"
        "wait 4.5\n");
    const auto& ghost = Part<Tarvix::Lumora::MirrorELV>("MirrorGhost");
    EXPECT_TRUE(ghost.IsELVSpawnPlayed());
    EXPECT_NE(engine::Entity::Find("Elisabeth"), nullptr) << "she has stepped out";
    Expect(
        "wait 7\n"
        "tap Mirror\n"
        "expect flag InEnigma\n"
        "drag Memory1 -> MemorySlot1\n"
        "drag Memory3 -> MemorySlot2\n"
        "drag Memory2 -> MemorySlot3\n"
        "drag Memory4 -> MemorySlot4\n"
        "wait 1.3\n"
        "expect flag MirrorEventDone\n"
        "expect flag InEnigma False\n"
        "tap Mirror\n"
        "expect flag InEnigma False\n");
    // The event is done, so the last tap must not bring the memory view back.
    EXPECT_EQ(engine::Entity::Find("MirrorEnigma"), nullptr);
}

// Only the two middle memories are swapped compared with the right order 1, 3, 2, 4, so two
// correct slots out of four must not be enough.
TEST_F(OrlithMirrorTest, AWrongOrderLeavesTheEventOpen) {
    EnterOrlithGame();
    FourLettersFound();
    Expect(
        "show 4\n"
        "wait 1\n"
        "tap Mirror\n"
        "drag Memory1 -> MemorySlot1\n"
        "drag Memory2 -> MemorySlot2\n"
        "drag Memory3 -> MemorySlot3\n"
        "drag Memory4 -> MemorySlot4\n"
        "wait 1.3\n"
        "expect flag MirrorEventDone False\n"
        "tap MirrorCloseButton\n"
        "expect flag InEnigma False\n");
    auto* memories = Must("MirrorEnigmaRoot").GetComponentInChildren<Tarvix::Lumora::MirrorEnigma>(true);
    ASSERT_NE(memories, nullptr);
    // A fatal check, because the next line indexes the slots.
    ASSERT_EQ(memories->_tokenSlots.size(), 4u);
    // Index 1 is the second slot, and it wants memory 3, which matches the drag of Memory3 to
    // MemorySlot2 in the solving test.
    EXPECT_EQ(memories->_tokenSlots[1]->_soluceNumber, 3u);
    EXPECT_EQ(memories->_sceneName, "Orlith - Mirror");
}

}  // namespace
}  // namespace lumora_tests
