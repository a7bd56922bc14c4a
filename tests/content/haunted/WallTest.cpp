/*
 * Checks that the wall of bricks reacts only after the mirror's event and that the right four
 * bricks open the niche behind it. Two of the tests first play the mirror's puzzle through
 * EndTheMirrorsEvent, while the first one skips it and taps the same right bricks in vain. Results
 * are read from the ChamberOpenned flag and, for the niche, from the letters held.
 */
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "game/gameplay/Inventory.h"
#include "tests/content/haunted/HauntedPlaceRig.h"

namespace lumora_tests {
namespace {

using Flag = Tarvix::Lumora::FlagsManager::Flag;

class HauntedWallTest : public HauntedPlaceTest {
  protected:
    // The mirror's event, as the player ends it once Elizabeth's cinematic has played.
    void EndTheMirrorsEvent() {
        // Must be raised before the mirror is tapped, since it stands in for the cinematic that
        // the script does not play.
        Flags().SetFlag(Flag::ElizabethCinematicShown, true);
        Expect(
            "show 4\n"
            "tap Mirror\n"
            "drag Memory2 -> MemorySlot1\n"
            "drag Memory4 -> MemorySlot2\n"
            "drag Memory1 -> MemorySlot3\n"
            "drag Memory3 -> MemorySlot4\n"
            "wait 1.3\n"
            "expect flag MirrorEventDone\n"
            "wait 5\n");
    }
};

TEST_F(HauntedWallTest, BeforeTheMirrorsEventTheBricksDoNotMove) {
    EnterHauntedGame();
    Expect(
        "show 7\n"
        "expect text DialogBar \"A brick wall. Some of the bricks bear carved letters.\"\n"
        "tap Brick04\n"
        "tap Brick09\n"
        "tap Brick13\n"
        "tap Brick18\n"
        "wait 2\n"
        "expect flag ChamberOpenned False\n");
    // Brick04 is the first brick of the winning set, and its carved letter is readable even while
    // the wall does not respond.
    EXPECT_EQ(Shown("Brick04Letter"), "E");
}

TEST_F(HauntedWallTest, EscaBringsTheWallDownAndTheNicheGivesTheLastLetter) {
    EnterHauntedGame();
    EndTheMirrorsEvent();
    // The niche is tapped three times: before the wall falls, once it is open, and after its
    // letter is taken. The last wait of 2 is longer than the 1.6 the reward needed, so a second
    // reward would have had time to appear.
    Expect(
        "show 7\n"
        "tap WallNiche\n"
        "tap Brick04\n"
        "tap Brick09\n"
        "tap Brick13\n"
        "tap Brick18\n"
        "wait 1.3\n"
        "expect flag ChamberOpenned\n"
        "wait 2\n"
        "tap WallNiche\n"
        "wait 1.6\n"
        "tap ItemCollectedScreen\n"
        "until item LetterE2 within 3\n"
        "tap WallNiche\n"
        "wait 2\n");
    EXPECT_EQ(engine::Entity::Find("ItemCollectedScreen"), nullptr) << "the niche gives its letter once";
    // A count of one also covers the early tap, which must not have given a letter through the
    // standing wall.
    EXPECT_EQ(engine::FindObjectOfType<Inventory>()->Letters().size(), 1u);
}

TEST_F(HauntedWallTest, AWrongSetOfBricksIsReleased) {
    EnterHauntedGame();
    EndTheMirrorsEvent();
    // Brick01 takes the place of Brick04 and the other three are right. The second round taps
    // those three again, so it succeeds only if the wrong attempt left nothing pressed or counted.
    Expect(
        "show 7\n"
        "tap Brick01\n"
        "tap Brick09\n"
        "tap Brick13\n"
        "tap Brick18\n"
        "wait 2\n"
        "expect flag ChamberOpenned False\n"
        "tap Brick04\n"
        "tap Brick09\n"
        "tap Brick13\n"
        "tap Brick18\n"
        "wait 1.3\n"
        "expect flag ChamberOpenned\n");
}

}  // namespace
}  // namespace lumora_tests
