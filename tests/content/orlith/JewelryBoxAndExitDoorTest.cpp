/*
 * Plays the jewellery box and the front door through scripts, then reads the inventory, the slots
 * and the enigma component for what the scripts leave open. Each test enters the game first and
 * shows the place's marker before it touches anything there. The door test puts its letters
 * straight into the inventory, so no other place has to be solved beforehand.
 */
#include <gtest/gtest.h>

#include "content/items/GameItems.h"
#include "engine/core/Find.h"
#include "game/enigmas/JewelryBoxEnigma.h"
#include "game/enigmas/LetterSlot.h"
#include "game/gameplay/Inventory.h"
#include "tests/content/orlith/OrlithPlaceRig.h"

namespace lumora_tests {
namespace {

class OrlithJewelryBoxAndExitDoorTest : public OrlithPlaceTest {
  protected:
    // The letters the other places give, put straight into the inventory.
    static void Hold(std::initializer_list<const char*> letters) {
        for (const char* letter : letters) {
            Bag().AddItem(&lumora::content::GameItem(letter));
        }
    }

    static bool Lit(const std::string& slot) { return Part<LetterSlot>(slot).IsActive(); }
};

// The right order is 2, 4, 1, 3 from the first slot to the fourth. The ring counts as held only
// after the item-collected screen is tapped, hence the wait before that tap.
TEST_F(OrlithJewelryBoxAndExitDoorTest, TheJewelsInTheCataloguesOrderOpenTheBoxOnTheRing) {
    EnterOrlithGame();
    Expect(
        "show 10\n"
        "expect scene \"Orlith - JewelryBox\"\n"
        "expect text DialogBar \"A jewellery box with four empty hollows.\"\n"
        "tap JewelryBox\n"
        "expect flag InEnigma\n"
        "drag Jewel2 -> JewelSlot1\n"
        "drag Jewel4 -> JewelSlot2\n"
        "drag Jewel1 -> JewelSlot3\n"
        "drag Jewel3 -> JewelSlot4\n"
        "wait 1.3\n"
        "tap ItemCollectedScreen\n"
        "until item Ring within 3\n"
        "expect flag InEnigma False\n");
}

TEST_F(OrlithJewelryBoxAndExitDoorTest, AWrongOrderGivesNothing) {
    EnterOrlithGame();
    Expect(
        "show 10\n"
        "tap JewelryBox\n"
        "drag Jewel1 -> JewelSlot1\n"
        "drag Jewel2 -> JewelSlot2\n"
        "drag Jewel3 -> JewelSlot3\n"
        "drag Jewel4 -> JewelSlot4\n"
        "wait 1.5\n"
        "tap JewelryBoxCloseButton\n"
        "expect flag InEnigma False\n");
    EXPECT_TRUE(Bag().Items().empty());
    // The view is closed by now, so the search starts at the root, which is still active, and
    // passes true to reach inactive children.
    auto* box = Must("JewelryBoxEnigmaRoot").GetComponentInChildren<Tarvix::Lumora::JewelryBoxEnigma>(true);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->reward->name, "Ring");
    EXPECT_EQ(box->_sceneName, "Orlith - JewelryBox");
}

TEST_F(OrlithJewelryBoxAndExitDoorTest, TheDoorLightsTheLettersHeldAndOpensOnAllSix) {
    EnterOrlithGame();
    Hold({"LetterE", "LetterC"});
    Expect(
        "show 8\n"
        "expect scene \"Orlith - ExitDoor\"\n"
        "expect text DialogBar \"The front door. Six letter-shaped hollows are carved into it.\"\n"
        "tap ExitDoor\n"
        "expect flag InEnigma\n"
        "wait 1.5\n");
    EXPECT_TRUE(Lit("LetterSlotE"));
    EXPECT_TRUE(Lit("LetterSlotC"));
    EXPECT_FALSE(Lit("LetterSlotS"));
    // The two E's are separate letters: holding LetterE lights LetterSlotE and leaves LetterSlotE2
    // dark.
    EXPECT_FALSE(Lit("LetterSlotE2"));
    Expect(
        "tap OrlithExitDoorCloseButton\n"
        "expect flag InEnigma False\n");
    // With the E and C already held this makes six, and tapping the door again is enough to open
    // it.
    Hold({"LetterS", "LetterA", "LetterP", "LetterE2"});
    Expect(
        "tap ExitDoor\n"
        "until scene \"Orlith - Epilogue\" within 3\n");
}

}  // namespace
}  // namespace lumora_tests
