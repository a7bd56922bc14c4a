/*
 * Plays one long session through the Haunted places as a chain of text scripts, with story flags
 * set by hand between them. Each script relies on the inventory and flags left by the ones before
 * it, so a step can't be moved without checking what it consumes or unlocks. The inventory counts
 * at the end confirm what was used up along the way.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Find.h"
#include "game/gameplay/Inventory.h"
#include "tests/content/haunted/HauntedPlaceRig.h"

namespace lumora_tests {
namespace {

using Flag = Tarvix::Lumora::FlagsManager::Flag;

// Repeats one tap as script lines. Each line ends with a newline, so results can be joined with
// each other and with literal script text; Presses("PaintButtonOne", 2) gives two complete tap
// lines, and zero times gives an empty string.
std::string Presses(const std::string& button, int times) {
    std::string script;
    for (int i = 0; i < times; ++i) {
        script += "tap " + button + "\n";
    }
    return script;
}

// The Haunted night through its places, in the walkthrough's order. What the main scene does in
// between (the diary's view, the story's flags) is played by the test where it falls.
class HauntedPlacesWalkthroughTest : public HauntedPlaceTest {};

TEST_F(HauntedPlacesWalkthroughTest, ThePlacesCarryTheNightFromTheNightstandToTheLastLetter) {
    EnterHauntedGame();
    // Nightstand, fireplace, portrait.
    Expect(
        "show 1\n"
        "tap Drawer1\n"
        "wait 0.5\n"
        "tap ItemCollectedScreen\n"
        "until item Match within 3\n"
        "tap Drawer2\n"
        "wait 0.5\n"
        "tap ItemCollectedScreen\n"
        "until item Paper within 3\n"
        "tap Drawer3\n"
        "wait 1\n"
        "tap Drawer3Item\n"
        "wait 0.5\n"
        "tap ItemCollectedScreen\n"
        "until item Plunger within 3\n"
        "show 3\n"
        "drag Match -> UnlitLogs\n"
        "wait 0.2\n"
        "show 2\n"
        "tap Portrait\n" +
        Presses("PaintButtonOne", 12) + Presses("PaintButtonTwo", 14) + Presses("PaintButtonThree", 14) +
        Presses("PaintButtonFour", 13) +
        "wait 1.3\n"
        "tap ItemCollectedScreen\n"
        "until item LetterA within 3\n"
        // The diary's view is the main scene's; the candles and the jewels.
        "show 13\n"
        "tap Diary\n"
        "expect flag InEnigma\n");
    // The tap on the diary raised InEnigma, and no view is played here that would lower it again,
    // so it is cleared by hand before the next places are touched.
    Flags().SetFlag(Flag::InEnigma, false);
    // The match has already lit the logs and is expected to survive the candles too. The ring
    // lands in slot 4 because Match, Paper and Plunger are still held, while LetterA is counted
    // among the letters and not the items. The clock is tapped twice because it has two views: the
    // gears go into the first, and the hands are set in the second.
    Expect(
        "show 9\n"
        "drag Match -> HauntedUnlitCandles\n"
        "wait 0.2\n"
        "expect item Match\n" +
        std::string(kTakeTheRing) +
        // The ring is the fourth tool here: the torn page stays with the diary's stand-in.
        "show 16\n"
        "drag ItemSlot4 -> HandModel\n"
        "wait 0.2\n"
        "tap RingSpot2\n"
        "tap RingSpot4\n"
        "tap RingSpot1\n"
        "tap RingSpot3\n"
        "wait 1.3\n"
        "tap ItemCollectedScreen\n"
        "until item LetterS within 3\n"
        "show 6\n"
        "tap BooksPile\n"
        "show 5\n"
        "tap HauntedClock\n"
        "wait 1.1\n"
        "drag Gear2 -> GearSlotA\n"
        "drag Gear3 -> GearSlotB\n"
        "drag Gear1 -> GearSlotC\n"
        "wait 1.3\n"
        "wait 5\n"
        "until unlocked within 2\n"
        "tap HauntedClock\n"
        "tap HourDownButton\n"
        "tap HourDownButton\n"
        "tap MinuteUpButton\n"
        "tap MinuteUpButton\n"
        "wait 1.3\n"
        "tap ItemCollectedScreen\n"
        "until item LetterE within 3\n");
    // The main scene: the diary gives C, the first four letters are counted, and Elizabeth's
    // cinematic plays.
    Flags().SetFlag(Flag::First4PathsCompleted, true);
    // The mirror doesn't open until this flag is up, so the mirror step in the last script depends
    // on it.
    Flags().SetFlag(Flag::ElizabethCinematicShown, true);
    Expect(
        "show 14\n"
        "tap Typewriter\n"
        "tap TypewriterNextButton\n"
        "tap Key07\n"
        "tap Key08\n"
        "tap Key15\n"
        "tap Key19\n"
        "tap Key20\n"
        "wait 1.3\n"
        "tap ItemCollectedScreen\n"
        "until item OldKey within 3\n"
        "show 15\n"
        "drag Plunger -> Basin\n"
        "wait 0.5\n"
        "tap ItemCollectedScreen\n"
        "until item LetterP within 3\n");
    // The handset doesn't answer before this flag, which stands for the arrival of the letter P
    // taken at the sink just above.
    Flags().SetFlag(Flag::PathECompleted, true);
    // The clock's letter had to be won earlier: once MirrorEventDone is set, tapping the clock
    // brings only its dialog line. The silver key from the phone is kept until the padlock at the
    // very end.
    Expect(
        "show 11\n"
        "tap Handset\n"
        "wait 9\n"
        "tap Dial\n"
        "dial 3 1 0 7\n"
        "wait 1.5\n"
        "tap ItemCollectedScreen\n"
        "until item SilverKey within 3\n"
        "show 4\n"
        "tap Mirror\n"
        "drag Memory2 -> MemorySlot1\n"
        "drag Memory4 -> MemorySlot2\n"
        "drag Memory1 -> MemorySlot3\n"
        "drag Memory3 -> MemorySlot4\n"
        "wait 1.3\n"
        "wait 5\n"
        "expect flag MirrorEventDone\n"
        "show 5\n"
        "tap HauntedClock\n"
        "expect text DialogBar \"An old clock. Its heart is broken.\"\n"
        "show 7\n"
        "tap Brick04\n"
        "tap Brick09\n"
        "tap Brick13\n"
        "tap Brick18\n"
        "wait 1.3\n"
        "wait 2\n"
        "tap WallNiche\n"
        "wait 1.6\n"
        "tap ItemCollectedScreen\n"
        "until item LetterE2 within 3\n"
        "show 12\n"
        "drag SilverKey -> Padlock\n"
        "wait 0.5\n");
    auto* inventory = engine::FindObjectOfType<Inventory>();
    // E and E2 count as separate letters, from the clock and the wall.
    EXPECT_EQ(inventory->Letters().size(), 5u) << "A, S, E, P and E2; C comes from the diary";
    // Six tools were picked up: match, page, plunger, ring, old key and silver key. The plunger
    // went to the basin, the ring to the hand and the silver key to the padlock, which leaves
    // three.
    EXPECT_EQ(inventory->Items().size(), 3u) << "the match, the page for the diary and the old key";
    EXPECT_NE(engine::Entity::Find("Hatch"), nullptr);
}

}  // namespace
}  // namespace lumora_tests
