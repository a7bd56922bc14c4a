/*
 * Plays the dark chamber from the way in to its closing. EnterTheChamber brings the wall down,
 * puts the key in the bag and uses it, and both tests continue from the scene it leads to. Inside,
 * the furniture has an order of its own: light first, then objects that free or reveal others. The
 * tests tap things too early as well as in time, so that each refusal is checked next to the
 * success that follows it.
 */
#include <gtest/gtest.h>

#include "content/items/GameItems.h"
#include "engine/core/Find.h"
#include "game/gameplay/Inventory.h"
#include "tests/content/orlith/OrlithPlaceRig.h"

namespace lumora_tests {
namespace {

using Flag = Tarvix::Lumora::FlagsManager::Flag;

class OrlithBedroomTest : public OrlithPlaceTest {
  protected:
    // Through the fallen wall with the chamber key, after the mirror's event.
    void EnterTheChamber() {
        // The bricks answer only once this flag is up, so it has to precede the script.
        Flags().SetFlag(Flag::MirrorEventDone, true);
        Expect(
            "show 7\n"
            "tap Brick03\ntap Brick07\ntap Brick12\n"
            "wait 3.3\n"
            "expect flag ChamberOpenned\n");
        // The key is added directly, as the clock that gives it is not played here; the short wait
        // in the next script lets the game run on before the drag.
        Bag().AddItem(&lumora::content::GameItem("ChamberKey"));
        Expect(
            "wait 0.2\n"
            "drag ChamberKey -> ChamberHole\n"
            "wait 1\n"
            "expect scene \"Orlith - Bedroom\"\n");
    }
};

TEST_F(OrlithBedroomTest, TheChamberGivesTheDollAndTheMusicBoxAndClosesOnThePlanchette) {
    EnterOrlithGame();
    EnterTheChamber();
    // The bed is tapped twice, refused in the dark and giving the scissors in the light. The lever
    // is likewise tried before and after the dresser is moved. The scissors are then spent on the
    // teddy bear, which holds the music box.
    Expect(
        "tap Bed\n"
        "expect text DialogBar \"It's pitch dark in here. Let some light in.\"\n"
        "tap Curtain\n"
        "expect flag CurtainOpened\n"
        "expect text DialogBar \"Light at last. Some of the furniture can be moved.\"\n"
        "tap Bed\n"
        "wait 0.3\n"
        "tap ScissorsModel\n" +
        Collect("Scissors") +
        "tap Lever\n"
        "expect flag ChamberLeverActivated False\n"
        "tap Dresser\n"
        "wait 0.3\n"
        "tap Lever\n"
        "expect flag ChamberLeverActivated\n"
        "tap Armoire\n"
        "wait 1\n"
        "tap EvilDollModel\n" +
        Collect("EvilDoll") +
        "drag Scissors -> TeddyBear\n"
        "wait 1.6\n"
        "tap ItemCollectedScreen\n"
        "until item MusicBox within 3\n"
        "expect flag ResolvingBedroomEnigma False\n");
    // The planchette, the chamber's reward, is shown once the music box's screen is gone.
    for (int i = 0; i < 40 && engine::Entity::Find("ItemCollectedScreen") == nullptr; ++i) {
        Expect("wait 0.1\n");
    }
    Expect("tap ItemCollectedScreen\nuntil item PlanchetteOuija within 3\n");
    EXPECT_EQ(engine::Entity::Find("ChamberView"), nullptr) << "the chamber closes";
    EXPECT_NE(engine::Entity::Find("Camera Frame Renderer"), nullptr) << "the camera picture is back";
}

TEST_F(OrlithBedroomTest, TheChestWaitsForTheTeaSet) {
    EnterOrlithGame();
    EnterTheChamber();
    // The first tap on the chest comes after the curtain is open, so darkness is not what holds
    // it; the tea set is. Once that is moved, the chest goes to its other position and a further
    // tap brings it back.
    Expect(
        "tap Curtain\n"
        "tap Chest\n"
        "wait 0.3\n"
        "expect flag ChamberChestAtAlternatePos False\n"
        "expect text DialogBar \"It won't budge.\"\n"
        "tap TeaSet\n"
        "tap Chest\n"
        "expect flag ChamberChestAtAlternatePos\n"
        "tap Chest\n"
        "expect flag ChamberChestAtAlternatePos False\n");
}

}  // namespace
}  // namespace lumora_tests
