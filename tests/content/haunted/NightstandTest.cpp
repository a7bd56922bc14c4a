/*
 * Opens the nightstand's drawers by script and follows each find from the collected-item screen
 * into the inventory. The first two drawers give their item on one tap, while the third must be
 * opened before the item inside can be taken. A second test taps an opened drawer again and
 * expects nothing new.
 */
#include <gtest/gtest.h>

#include "engine/core/Find.h"
#include "game/ar/AugmentedContent.h"
#include "game/gameplay/Inventory.h"
#include "tests/content/haunted/HauntedPlaceRig.h"

namespace lumora_tests {
namespace {

using Flag = Tarvix::Lumora::FlagsManager::Flag;

class NightstandTest : public HauntedPlaceTest {};

TEST_F(NightstandTest, TheThreeDrawersGiveTheMatchThePageAndThePlunger) {
    EnterHauntedGame();
    // Drawer3Item is tapped once while its drawer is still shut, to show that this doesn't open
    // the drawer. The wait of 1 after Drawer3 comes before the item is tapped again.
    Expect(
        "show 1\n"
        "expect scene \"Haunted - Nightstand\"\n"
        "tap Drawer1\n"
        "wait 0.5\n"
        "tap ItemCollectedScreen\n"
        "until item Match within 3\n"
        "tap Drawer2\n"
        "wait 0.5\n"
        "tap ItemCollectedScreen\n"
        "until item Paper within 3\n"
        "tap Drawer3Item\n"
        "expect flag Drawer3Open False\n"
        "tap Drawer3\n"
        "wait 1\n"
        "expect flag Drawer3Open\n"
        "tap Drawer3Item\n"
        "wait 0.5\n"
        "tap ItemCollectedScreen\n"
        "until item Plunger within 3\n");
    EXPECT_TRUE(Flags().IsFlagSet(Flag::Drawer1Open));
    EXPECT_TRUE(Flags().IsFlagSet(Flag::Drawer2Open));
    EXPECT_EQ(engine::Entity::Find("Drawer3Item"), nullptr) << "the plunger is taken away";
    const auto* content =
        Must("NightstandContent").GetComponent<Tarvix::Lumora::AR::AugmentedContentWithLabel>();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->label->label, "HauntedNightstand");
}

TEST_F(NightstandTest, AnOpenedDrawerGivesNothingMore) {
    EnterHauntedGame();
    // The last wait of 1.2 is longer than the 0.5 that was enough for the first item's screen, so
    // a second screen would have had time to appear.
    Expect(
        "show 1\n"
        "tap Drawer1\n"
        "wait 0.5\n"
        "tap ItemCollectedScreen\n"
        "until item Match within 3\n"
        "tap Drawer1\n"
        "wait 1.2\n");
    EXPECT_EQ(engine::Entity::Find("ItemCollectedScreen"), nullptr) << "no second item is shown";
    EXPECT_EQ(engine::FindObjectOfType<Inventory>()->Items().size(), 1u);
}

}  // namespace
}  // namespace lumora_tests
