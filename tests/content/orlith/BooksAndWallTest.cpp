/*
 * Covers the pile of books and the brick wall that hides the chamber. The books test opens and
 * closes the catalogue and reads its hint. The wall tests use the same three right bricks without
 * and with the mirror's flag, and the longer one goes on with the chamber key until the wall is
 * put away and the chamber's enigma has begun.
 */
#include <gtest/gtest.h>

#include "content/items/GameItems.h"
#include "engine/core/Find.h"
#include "engine/render/RichTextLabel.h"
#include "game/enigmas/BrickWallEnigma.h"
#include "game/gameplay/Inventory.h"
#include "tests/content/orlith/OrlithPlaceRig.h"

namespace lumora_tests {
namespace {

using Flag = Tarvix::Lumora::FlagsManager::Flag;

// Adds nothing to the base; it gives these tests a suite name of their own.
class OrlithBooksAndWallTest : public OrlithPlaceTest {};

TEST_F(OrlithBooksAndWallTest, TheBooksOpenOnTheJewellersCatalogue) {
    EnterOrlithGame();
    Expect(
        "show 6\n"
        "expect scene \"Orlith - Books\"\n"
        "expect text DialogBar \"A pile of old books. One of them has a bookmark in it.\"\n"
        "tap BooksPile\n"
        "wait 0.2\n");
    const auto* hint = Must("CatalogueHint").GetComponent<engine::RichTextLabel>();
    ASSERT_NE(hint, nullptr);
    // A search and not an equality, so the hint may carry more text or markup around this
    // sentence; the whole text is printed on failure.
    EXPECT_NE(hint->text.find("I ruby, II sapphire, III pearl, IV emerald"), std::string::npos) << hint->text;
    Expect("tap BooksPile\nwait 0.2\n");
    EXPECT_EQ(engine::Entity::Find("CataloguePage"), nullptr) << "a second touch closes it";
}

TEST_F(OrlithBooksAndWallTest, TheBricksWaitForTheMirrorsEvent) {
    EnterOrlithGame();
    // Bricks 03, 07 and 12 are the right set, so the missing flag alone keeps the wall up.
    Expect(
        "show 7\n"
        "expect scene \"Orlith - Wall\"\n"
        "tap Brick03\n"
        "expect text DialogBar \"A brick wall. Some of the bricks bear carved letters.\"\n"
        "tap Brick07\n"
        "tap Brick12\n"
        "wait 1.5\n"
        "expect flag ChamberOpenned False\n");
    // The brick must not stay pressed either, or it would already count when the wall starts to
    // respond.
    EXPECT_FALSE(Part<Tarvix::Lumora::Brick>("Brick03").Pressed());
}

TEST_F(OrlithBooksAndWallTest, HerInitialsBringTheWallDownAndTheChamberKeyOpensTheWayIn) {
    EnterOrlithGame();
    Flags().SetFlag(Flag::MirrorEventDone, true);
    // The first set has Brick09 in place of Brick12 and fails after all three are tapped. The
    // right set then works, so the wrong one was released. Brick05 is tapped after the fall to
    // show that a late touch does not undo the flag.
    Expect(
        "show 7\n"
        "tap Brick03\n"
        "tap Brick09\n"
        "tap Brick07\n"
        "wait 1.3\n"
        "expect flag ChamberOpenned False\n"
        "tap Brick03\n"
        "tap Brick07\n"
        "tap Brick12\n"
        "wait 1.3\n"
        "wait 2\n"
        "expect flag ChamberOpenned\n"
        "tap Brick05\n"
        "expect flag ChamberOpenned\n");
    EXPECT_EQ(Part<Tarvix::Lumora::BrickWallEnigma>("BrickWall")._correctBricks.size(), 3u);
    // The chamber key comes from the clock's tiny door.
    Bag().AddItem(&lumora::content::GameItem("ChamberKey"));
    Expect(
        "wait 0.2\n"
        "drag ChamberKey -> ChamberHole\n"
        "wait 1\n"
        "expect flag ResolvingBedroomEnigma\n");
    // An empty bag shows that the key was consumed by the hole.
    EXPECT_TRUE(Bag().Items().empty());
    EXPECT_EQ(engine::Entity::Find("WallBody"), nullptr) << "the wall is put away";
    EXPECT_EQ(engine::Entity::Find("Camera Frame Renderer"), nullptr) << "the camera picture is off";
}

}  // namespace
}  // namespace lumora_tests
