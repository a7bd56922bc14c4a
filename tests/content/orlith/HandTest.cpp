/*
 * Plays the wooden hand, which needs the ring from the jewel box before its own four rings can be
 * used. LayTheRing solves the jewel box, carries the ring over and waits for the flag that enables
 * the spots. The tests then put rings on the fingers in a given order, or take one off again, and
 * read each finger's number.
 */
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "game/enigmas/HandEnigma.h"
#include "game/enigmas/RingSlot.h"
#include "game/gameplay/Inventory.h"
#include "tests/content/orlith/OrlithPlaceRig.h"

namespace lumora_tests {
namespace {

class OrlithHandTest : public OrlithPlaceTest {
  protected:
    // The ring from the jewel box, laid on the palm.
    void LayTheRing() {
        Expect(
            "show 10\n"
            "tap JewelryBox\n"
            "drag Jewel2 -> JewelSlot1\n"
            "drag Jewel4 -> JewelSlot2\n"
            "drag Jewel1 -> JewelSlot3\n"
            "drag Jewel3 -> JewelSlot4\n"
            "wait 1.3\n"
            "tap ItemCollectedScreen\n"
            "until item Ring within 3\n"
            "show 16\n"
            "expect scene \"Orlith - Hand\"\n"
            // The finger "Ring" shares the item's name, so the ring is taken by its slot.
            "drag ItemSlot1 -> HandModel\n"
            "wait 0.3\n"
            "expect flag RingsEnabled\n");
    }
};

TEST_F(OrlithHandTest, TheRingsOnTheFingersAsInThePortraitGiveTheLetterS) {
    EnterOrlithGame();
    LayTheRing();
    // A tapped ring goes to the next free finger, so the order of taps is the arrangement: ring 3
    // is tapped first and lands on the thumb, ring 2 is tapped last and lands on the pinky. That
    // is why the checks below expect 3 and 2.
    Expect(
        "tap RingSpot3\n"
        "tap RingSpot1\n"
        "tap RingSpot4\n"
        "tap RingSpot2\n"
        "wait 1.3\n"
        "tap ItemCollectedScreen\n"
        "until item LetterS within 3\n"
        "expect flag HandEnigmaSolved\n");
    EXPECT_TRUE(Bag().Items().empty()) << "the ring stays on the hand";
    EXPECT_EQ(Part<Tarvix::Lumora::RingSlot>("Thumb").ActualNumber(), 3u);
    EXPECT_EQ(Part<Tarvix::Lumora::RingSlot>("Pinky").ActualNumber(), 2u);
}

TEST_F(OrlithHandTest, ARingTakenOffGoesHomeAndTheHandWaitsForItsRing) {
    EnterOrlithGame();
    Expect(
        "show 16\n"
        "expect text DialogBar \"A carved wooden hand with four fingers.\"\n"
        "tap HandModel\n"
        "wait 0.2\n");
    EXPECT_EQ(engine::Entity::Find("RingSpot1"), nullptr) << "the rings stay hidden until the ring is laid";
    LayTheRing();
    // Ring 1 is the first one tapped, so it goes to the thumb, and touching the thumb sends it
    // back.
    Expect(
        "tap RingSpot1\n"
        "wait 0.2\n"
        "tap Thumb\n"
        "wait 0.2\n");
    // Zero means that the finger wears no ring, so ring numbers start at 1.
    EXPECT_EQ(Part<Tarvix::Lumora::RingSlot>("Thumb").ActualNumber(), 0u);
    EXPECT_NE(Must("RingSpot1").transform().Find("Ring1"), nullptr) << "the ring is back on its spot";
    EXPECT_EQ(Part<Tarvix::Lumora::HandEnigma>("HandContent")._sceneName, "Orlith - Hand");
}

}  // namespace
}  // namespace lumora_tests
