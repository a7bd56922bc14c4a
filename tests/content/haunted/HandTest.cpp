/*
 * Plays the wooden hand: the ring laid on its palm brings out four smaller rings, and tapping
 * those puts them on fingers. Where a ring sits is read from its parent in the entity tree, so the
 * checks follow rings between spots and fingers by name. A last case reads the clockmaker's manual
 * from the pile of books.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Find.h"
#include "game/enigmas/HandEnigma.h"
#include "game/gameplay/Inventory.h"
#include "tests/content/haunted/HauntedPlaceRig.h"

namespace lumora_tests {
namespace {

using Flag = Tarvix::Lumora::FlagsManager::Flag;

// The ring finger's entity is named "Ring" like the item, and a name finds the finger first: the
// scripts take the ring by its inventory slot.
class HauntedHandTest : public HauntedPlaceTest {
  protected:
    // A ring's parent is its spot while it waits and a finger while it is worn. The entity asked
    // for must have a parent.
    static std::string PlaceOf(const std::string& ring) {
        return Must(ring).transform().parent()->entity().name;
    }
};

TEST_F(HauntedHandTest, TheRingOnThePalmBringsOutFourRingsThatInThePortraitsOrderGiveTheLetterS) {
    EnterHauntedGame();
    Expect(kTakeTheRing);
    // The first tap comes without the ring and must leave the dialog text as it was. The rings
    // then go on in the order tapped, thumb first: 2, 4, 1, 3.
    Expect(
        "show 16\n"
        "expect text DialogBar \"A wooden hand reaching out of the wall.\"\n"
        "tap HandModel\n"
        "expect text DialogBar \"A wooden hand reaching out of the wall.\"\n"
        "drag ItemSlot1 -> HandModel\n"
        "wait 0.2\n"
        "expect flag RingsEnabled\n"
        "tap RingSpot2\n"
        "tap RingSpot4\n"
        "tap RingSpot1\n"
        "tap RingSpot3\n"
        "wait 1.3\n");
    EXPECT_EQ(PlaceOf("Ring2"), "Thumb");
    EXPECT_EQ(PlaceOf("Ring4"), "Index");
    EXPECT_EQ(PlaceOf("Ring1"), "Ring");
    EXPECT_EQ(PlaceOf("Ring3"), "Pinky");
    Expect(
        "tap ItemCollectedScreen\n"
        "until item LetterS within 3\n"
        "expect flag HandEnigmaSolved\n");
    EXPECT_TRUE(engine::FindObjectOfType<Inventory>()->Items().empty()) << "the ring stays on the palm";
}

TEST_F(HauntedHandTest, AWrongHandTakesTheRingsOffAndAFingerGivesItsRingBack) {
    EnterHauntedGame();
    Expect(kTakeTheRing);
    Expect(
        "show 16\n"
        "drag ItemSlot1 -> HandModel\n"
        "wait 0.2\n"
        "tap RingSpot1\n"
        "tap RingSpot2\n"
        "tap Thumb\n"
        "wait 0.1\n");
    EXPECT_EQ(PlaceOf("Ring1"), "RingSpot1") << "the thumb gave its ring back";
    EXPECT_EQ(PlaceOf("Ring2"), "Index");
    // Ring2 stays on the index finger, where the solution has Ring4, so the full hand is wrong
    // wherever the other three land.
    Expect(
        "tap RingSpot1\n"
        "tap RingSpot3\n"
        "tap RingSpot4\n"
        "wait 3\n"
        "expect flag HandEnigmaSolved False\n");
    for (const char* ring : {"Ring1", "Ring2", "Ring3", "Ring4"}) {
        // The character at index 4 is the ring's digit: "Ring3" gives '3' and so "RingSpot3".
        EXPECT_EQ(PlaceOf(ring), std::string("RingSpot") + ring[4]) << ring;
    }
    EXPECT_TRUE(engine::FindObjectOfType<Inventory>()->Letters().empty());
}

TEST_F(HauntedHandTest, TheBooksPileOpensTheClockmakersManual) {
    EnterHauntedGame();
    Expect(
        "show 6\n"
        "expect text DialogBar \"Dusty books. A clockmaker's manual lies on top.\"\n"
        "tap BooksPile\n");
    EXPECT_EQ(Shown("ManualHint"),
              "Clockmaker's manual:\nA takes the middle gear, B the largest, C the smallest.");
}

}  // namespace
}  // namespace lumora_tests
