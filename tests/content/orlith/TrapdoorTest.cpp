#include <gtest/gtest.h>

#include "content/items/GameItems.h"
#include "engine/animation/Animator.h"
#include "engine/core/Find.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gameplay/Inventory.h"
#include "tests/content/orlith/OrlithPlaceRig.h"

namespace lumora_tests {
namespace {

using Flag = Tarvix::Lumora::FlagsManager::Flag;

class OrlithTrapdoorTest : public OrlithPlaceTest {};

TEST_F(OrlithTrapdoorTest, TheHatchSleepsUntilTheDollIsDrowned) {
    EnterOrlithGame();
    Expect(
        "show 12\n"
        "expect scene \"Orlith - Trapdoor\"\n"
        "tap HatchLid\n"
        "wait 3\n");
    EXPECT_TRUE(Part<engine::Animator>("Monster").GetCurrentAnimatorStateInfo(0).IsName("Sleeping"));
    // Asleep under the hatch, it is not seen.
    EXPECT_EQ(Part<engine::SpriteRenderer>("MonsterBody").color.a, 0);
}

TEST_F(OrlithTrapdoorTest, TheMusicBoxHeldOutToTheWokenMonsterDissolvesItAndEndsTheGame) {
    EnterOrlithGame();
    // What the basin and the chamber leave: the doll drowned, the music box held.
    Flags().SetFlag(Flag::DollExorcised, true);
    Bag().AddItem(&lumora::content::GameItem("MusicBox"));
    Expect(
        "show 12\n"
        "drag MusicBox -> Monster\n"
        "wait 0.3\n"
        "expect flag MusicBoxUsed False\n"
        "tap HatchLid\n"
        "wait 7.5\n");
    // Woken, it has risen into sight.
    auto& body = Part<engine::SpriteRenderer>("MonsterBody");
    EXPECT_FLOAT_EQ(body.color.a, 1);
    EXPECT_FLOAT_EQ(body.transform().localPosition().y, 0);
    Expect(
        "drag MusicBox -> Monster\n"
        "wait 0.3\n"
        "expect flag MusicBoxUsed\n"
        "wait 6\n");
    EXPECT_TRUE(Part<engine::Animator>("Monster").GetBool("Dissolved"));
    // Its picture has faded through its material, and it is gone.
    EXPECT_GT(body.sharedMaterial()->GetFloat("_DissolveValue"), 0.9f);
    EXPECT_FALSE(body.entity().activeSelf());
    EXPECT_TRUE(Bag().Items().empty());
    Expect("until scene \"Orlith - Epilogue\" within 20\n");
}

}  // namespace
}  // namespace lumora_tests
