/*
 * Covers the tall clock, which opens for a touch only after the mirror's event and breaks only
 * under quick taps. The tests go from the plain ticking clock, through the breaking view and the
 * tiny door behind the face, to a run of slow taps that leaves it whole. The two tapping tests use
 * the same number of taps, so the pace is what separates them.
 */
#include <gtest/gtest.h>

#include "content/items/GameItems.h"
#include "engine/core/Find.h"
#include "game/ar/TrackerCanvas.h"
#include "game/enigmas/BreakClockEnigma.h"
#include "game/enigmas/ClockEvents.h"
#include "game/gameplay/Inventory.h"
#include "tests/content/orlith/OrlithPlaceRig.h"

namespace lumora_tests {
namespace {

using Flag = Tarvix::Lumora::FlagsManager::Flag;

class OrlithClockTest : public OrlithPlaceTest {
  protected:
    // A pause of 0.2 follows each tap, so five taps take about one second of play.
    static std::string QuickTaps(int times) {
        std::string script;
        for (int i = 0; i < times; ++i) {
            script += "tap TapZone\nwait 0.2\n";
        }
        return script;
    }
};

TEST_F(OrlithClockTest, TheClockTicksAndWaitsForTheMirrorsChime) {
    EnterOrlithGame();
    Expect(
        "show 5\n"
        "expect scene \"Orlith - Clock\"\n"
        "expect text DialogBar \"A tall clock. Its ticking is far too loud.\"\n"
        "tap OrlithClock\n"
        "expect flag InEnigma False\n");
    // A touch before the chime must not even create an active view, and the clock goes on ticking.
    EXPECT_EQ(engine::Entity::Find("BreakClockEnigma"), nullptr);
    EXPECT_TRUE(Part<ClockEvents>("OrlithClock").IsClockTicking());
}

TEST_F(OrlithClockTest, QuickTapsBreakTheClockAndTheSilverKeyOpensTheTinyDoorForTheChamberKey) {
    EnterOrlithGame();
    // What the mirror's event leaves: the chime has rung.
    Flags().SetFlag(Flag::MirrorEventDone, true);
    // The wait of 1.6 covers the end of the breaking, after which the view closes without a tap on
    // its close button.
    Expect(
        "show 5\n"
        "tap OrlithClock\n"
        "expect flag InEnigma\n" +
        QuickTaps(5) +
        "wait 1.6\n"
        "expect flag ClockDestroyed\n"
        "expect flag InEnigma False\n"
        "expect text DialogBar \"Behind the shattered clock face: a tiny door with a silver lock.\"\n");
    EXPECT_EQ(engine::Entity::Find("OrlithClock"), nullptr) << "the clock is gone";
    EXPECT_EQ(engine::Entity::Find("BreakClockEnigma"), nullptr);
    // The silver key comes from the phone's message; the phone place gives it in the game.
    Bag().AddItem(&lumora::content::GameItem("SilverKey"));
    // The key is confirmed in the bag before the drag, so a failure at the door is not mistaken
    // for a missing key.
    Expect(
        "wait 0.2\nexpect item SilverKey\n"
        "drag SilverKey -> TinyDoor\n" +
        Collect("ChamberKey"));
    // The single item left is the chamber key just collected; two would mean the silver key had
    // not been used.
    EXPECT_EQ(Bag().Items().size(), 1u) << "the silver key stays in the tiny door";
}

TEST_F(OrlithClockTest, SlowTapsLeaveTheClockWholeAndTheOverlayKeepsTracking) {
    EnterOrlithGame();
    Flags().SetFlag(Flag::MirrorEventDone, true);
    // Five taps again, but 3.2 apart, so the first and last are nearly 13 seconds from each other.
    // The clock must survive, and the view has to be closed by hand.
    Expect(
        "show 5\n"
        "tap OrlithClock\n"
        "tap TapZone\nwait 3.2\ntap TapZone\nwait 3.2\ntap TapZone\nwait 3.2\ntap TapZone\nwait 3.2\n"
        "tap TapZone\nwait 2\n"
        "expect flag ClockDestroyed False\n"
        "tap BreakClockCloseButton\n"
        "expect flag InEnigma False\n");
    EXPECT_NE(engine::Entity::Find("OrlithClock"), nullptr);
    // Found through the root, as the view is closed by now. The null check comes first because the
    // lines after it read from the pointer.
    auto* breaking = Must("BreakClockEnigmaRoot").GetComponentInChildren<BreakClockEnigma>(true);
    ASSERT_NE(breaking, nullptr);
    EXPECT_EQ(breaking->entity().GetComponent<TrackerCanvas>(), nullptr)
        << "an overlay: the clock stays tracked";
    EXPECT_EQ(breaking->_sceneName, "Orlith - Clock");
}

}  // namespace
}  // namespace lumora_tests
