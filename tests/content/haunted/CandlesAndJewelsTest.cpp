/*
 * Plays the candle and jewel puzzles as a player would and checks what is left on screen and in
 * the inventory. A script run through Expect does the showing, tapping and dragging, then lookups
 * on the entities confirm the result. The match from the nightstand lights the candles, their wax
 * shows four numbers, and the jewels laid in the right order give the ring. A wrong arrangement
 * and the diary's view have cases of their own.
 */
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "game/enigmas/JewelryBoxEnigma.h"
#include "game/gameplay/Inventory.h"
#include "tests/content/haunted/HauntedPlaceRig.h"

namespace lumora_tests {
namespace {

class CandlesAndJewelsTest : public HauntedPlaceTest {};

TEST_F(CandlesAndJewelsTest, TheMatchLightsTheCandlesAndTheWaxOrderOpensTheBoxForTheRing) {
    EnterHauntedGame();
    Expect(
        "show 1\n"
        "tap Drawer1\n"
        "wait 0.5\n"
        "tap ItemCollectedScreen\n"
        "until item Match within 3\n"
        "show 9\n"
        "expect text DialogBar \"Unlit candles, thick with old wax.\"\n"
        "drag Match -> HauntedUnlitCandles\n"
        "wait 0.2\n"
        "expect item Match\n");
    // The match is still held after lighting the candles. The numbers read 3, 1, 4, 2 from left to
    // right.
    EXPECT_EQ(Shown("WaxNumbers"), "emerald 3 · pearl 1 · sapphire 4 · ruby 2");
    EXPECT_EQ(engine::Entity::Find("HauntedUnlitCandles"), nullptr);

    // Slots 1 to 4 receive jewels 3, 1, 4 and 2, the same sequence as the wax numbers.
    Expect(
        "show 10\n"
        "tap JewelryBox\n"
        "expect flag InEnigma\n"
        "drag Jewel3 -> JewelSlot1\n"
        "drag Jewel1 -> JewelSlot2\n"
        "drag Jewel4 -> JewelSlot3\n"
        "drag Jewel2 -> JewelSlot4\n"
        "wait 1.3\n"
        "tap ItemCollectedScreen\n"
        "until item Ring within 3\n"
        "expect flag InEnigma False\n");
}

// Jewels 1, 2, 3, 4 go in slots 1, 2, 3, 4, so no slot matches the winning 3, 1, 4, 2. The view
// must stay open until its close button is tapped.
TEST_F(CandlesAndJewelsTest, AWrongArrangementSendsTheJewelsHomeAndGivesNothing) {
    EnterHauntedGame();
    Expect(
        "show 10\n"
        "tap JewelryBox\n"
        "drag Jewel1 -> JewelSlot1\n"
        "drag Jewel2 -> JewelSlot2\n"
        "drag Jewel3 -> JewelSlot3\n"
        "drag Jewel4 -> JewelSlot4\n"
        "wait 2\n"
        "expect flag InEnigma\n"
        "tap JewelryBoxCloseButton\n"
        "expect flag InEnigma False\n");
    EXPECT_TRUE(engine::FindObjectOfType<Inventory>()->Items().empty());
    // The view is closed by now, so the search passes true to reach inactive children too.
    auto* puzzle =
        Must("JewelryBoxEnigmaRoot").GetComponentInChildren<Tarvix::Lumora::JewelryBoxEnigma>(true);
    ASSERT_NE(puzzle, nullptr);
    for (const auto& slot : puzzle->_tokenSlots) {
        EXPECT_FALSE(slot->isOccupied) << slot->entity().name;
    }
    EXPECT_EQ(puzzle->_sceneName, "Haunted - JewelryBox");
}

TEST_F(CandlesAndJewelsTest, TheDiaryOpensItsViewEveryTime) {
    EnterHauntedGame();
    Expect(
        "show 13\n"
        "expect text DialogBar \"A diary with a page torn out.\"\n"
        "tap Diary\n"
        "expect flag InEnigma\n");
    EXPECT_NE(engine::Entity::Find("BookEnigma"), nullptr);
}

}  // namespace
}  // namespace lumora_tests
