/*
 * Drives the mirror puzzle through scripts, once with the right order of memories and once with a
 * wrong one. Opening the view needs the ElizabethCinematicShown flag, so both tests set it by
 * hand. The right order sets MirrorEventDone, which closes the mirror for good and also keeps the
 * clock from opening its repair view.
 */
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "game/enigmas/MirrorELV.h"
#include "tests/content/haunted/HauntedPlaceRig.h"

namespace lumora_tests {
namespace {

using Flag = Tarvix::Lumora::FlagsManager::Flag;

class HauntedMirrorTest : public HauntedPlaceTest {};

TEST_F(HauntedMirrorTest, AfterHerStoryTheTreasuresBackwardsEndTheMirrorsEventAndSilenceTheClock) {
    EnterHauntedGame();
    Expect(
        "show 4\n"
        "expect text DialogBar \"A cracked mirror. Something moves behind it.\"\n"
        "tap Mirror\n"
        "expect flag InEnigma False\n");
    // The main scene's cinematic of Elizabeth at her mirror raises this flag at its end.
    Flags().SetFlag(Flag::ElizabethCinematicShown, true);
    // The event flag is expected after 1.3, but InEnigma is checked only after a further wait of
    // 5. The second tap on the mirror then shows that a finished puzzle doesn't reopen.
    Expect(
        "tap Mirror\n"
        "expect flag InEnigma\n"
        "drag Memory2 -> MemorySlot1\n"
        "drag Memory4 -> MemorySlot2\n"
        "drag Memory1 -> MemorySlot3\n"
        "drag Memory3 -> MemorySlot4\n"
        "wait 1.3\n"
        "expect flag MirrorEventDone\n"
        "wait 5\n"
        "expect flag InEnigma False\n"
        "tap Mirror\n"
        "expect flag InEnigma False\n"
        "show 5\n"
        "tap HauntedClock\n"
        "expect text DialogBar \"An old clock. Its heart is broken.\"\n"
        "expect flag InEnigma False\n");
    EXPECT_EQ(engine::Entity::Find("RepairClockEnigma"), nullptr) << "the chiming clock no longer opens";
}

TEST_F(HauntedMirrorTest, AWrongOrderLeavesTheEventToComeAndTheGhostStaysInTheGlass) {
    EnterHauntedGame();
    Flags().SetFlag(Flag::ElizabethCinematicShown, true);
    Flags().SetFlag(Flag::First4PathsCompleted, true);
    // The solution is 2, 4, 1, 3, so placing 1, 2, 3, 4 puts each memory in a wrong slot. The wait
    // of 2 is longer than the 1.3 the right order needs, so the flag isn't simply read too early.
    // Hiding and showing the marker again checks that the ghost stays put on a second sighting
    // too.
    Expect(
        "show 4\n"
        "tap Mirror\n"
        "drag Memory1 -> MemorySlot1\n"
        "drag Memory2 -> MemorySlot2\n"
        "drag Memory3 -> MemorySlot3\n"
        "drag Memory4 -> MemorySlot4\n"
        "wait 2\n"
        "expect flag MirrorEventDone False\n"
        "tap MirrorCloseButton\n"
        "expect flag InEnigma False\n"
        "hide 4\n"
        "show 4\n"
        "wait 1\n");
    auto* ghost = Must("MirrorGhost").GetComponent<Tarvix::Lumora::MirrorELV>();
    ASSERT_NE(ghost, nullptr);
    EXPECT_FALSE(ghost->IsELVEnabled()) << "in this house she never steps out";
    EXPECT_EQ(engine::Entity::Find("Elisabeth"), nullptr);
}

}  // namespace
}  // namespace lumora_tests
