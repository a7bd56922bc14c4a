/*
 * Takes the haunted clock through both of its stages: fitting the gears into the works, then
 * setting the hands for a letter. The two stages open from the same tap on HauntedClock, and
 * ClockRepaired separates them. One case plays the whole path, the other leaves the works, comes
 * back and fits the wrong gears.
 */
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "game/enigmas/ClockEvents.h"
#include "game/gameplay/Inventory.h"
#include "tests/content/haunted/HauntedPlaceRig.h"

namespace lumora_tests {
namespace {

using Flag = Tarvix::Lumora::FlagsManager::Flag;

class HauntedClockTest : public HauntedPlaceTest {
  protected:
    static ClockEvents& Clock() { return *Must("HauntedClock").GetComponent<ClockEvents>(); }
};

TEST_F(HauntedClockTest, TheGearsRepairTheClockWhoseFaceAtTenPastTenGivesTheLetterE) {
    EnterHauntedGame();
    // The gear order agrees with the manual's text checked in HandTest.cpp: A the middle gear, B
    // the largest, C the smallest.
    Expect(
        "show 5\n"
        "expect text DialogBar \"An old clock. Its heart is broken.\"\n"
        "tap HauntedClock\n"
        "expect flag InEnigma\n"
        "wait 1.1\n"
        "drag Gear2 -> GearSlotA\n"
        "drag Gear3 -> GearSlotB\n"
        "drag Gear1 -> GearSlotC\n"
        "wait 1.3\n"
        "expect flag ClockRepaired\n");
    EXPECT_NE(engine::Entity::Find("HourHint"), nullptr);
    EXPECT_TRUE(Clock().IsClockTicking());
    // The works close without a tap, and input must be unlocked before the clock is tapped again.
    // The buttons move the hands in steps, so the number of presses depends on where the hands
    // start.
    Expect(
        "wait 5\n"
        "expect flag InEnigma False\n"
        "until unlocked within 2\n"
        "tap HauntedClock\n"
        "expect flag InEnigma\n"
        "tap HourDownButton\n"
        "tap HourDownButton\n"
        "tap MinuteUpButton\n"
        "tap MinuteUpButton\n"
        "wait 1.3\n"
        "tap ItemCollectedScreen\n"
        "until item LetterE within 3\n");
    EXPECT_EQ(engine::Entity::Find("RepairClockEnigma"), nullptr);
}

TEST_F(HauntedClockTest, TheWorksCanBeLeftAndOpenedAgainAndWrongGearsRepairNothing) {
    EnterHauntedGame();
    // Gears 1, 2, 3 in A, B, C miss the repairing order 2, 3, 1 in every slot. The 1.3 second wait
    // is the one after which the right gears had set the flag.
    Expect(
        "show 5\n"
        "tap HauntedClock\n"
        "wait 1.1\n"
        "tap RepairClockCloseButton\n"
        "expect flag InEnigma False\n"
        "wait 1\n"
        "tap HauntedClock\n"
        "wait 1.1\n"
        "drag Gear1 -> GearSlotA\n"
        "drag Gear2 -> GearSlotB\n"
        "drag Gear3 -> GearSlotC\n"
        "wait 1.3\n"
        "expect flag ClockRepaired False\n"
        "expect flag InEnigma\n");
    EXPECT_FALSE(Clock().IsClockTicking());
}

}  // namespace
}  // namespace lumora_tests
