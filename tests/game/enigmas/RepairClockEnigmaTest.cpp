/*
 * Drives the gear puzzle through pointer gestures and checks what the player would see and hear.
 * OpenWorks builds a clock and a view with three gears and three slots and hands back the pieces
 * in a Works; Place and DragOnto then put gears into slots, and the checks read the recorded
 * sounds, the flags and the state of the entities. A set of gears is judged when the last one
 * drops, so the tests differ in the order they place them. Sounds and log are cleared once the
 * view is open, which lets a test count from zero.
 */
#include "game/enigmas/RepairClockEnigma.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "tests/game/enigmas/TokenRig.h"

namespace {

using enigma_testing::Flag;
using enigma_testing::Token;
using enigma_testing::TokenBoard;
using enigma_testing::TokenLayout;

// Pointers into the scene that OpenWorks builds; nothing here owns what it points to.
struct Works {
    RepairClockEnigma* puzzle = nullptr;
    TokenBoard board;
    ClockEvents* clock = nullptr;
    engine::Animator* gears = nullptr;
    engine::Entity* hourHint = nullptr;
};

class RepairClockEnigmaTest : public enigma_testing::TokenPuzzleTest {
  protected:
    // The Haunted clock's works: gears 1, 2, 3; slots A, B, C expecting 2, 3, 1.
    Works OpenWorks() {
        BuildGame({.level = ARLevel::Haunted});
        Works works;
        auto& controller = engine::Assets::Create<engine::AnimatorController>("Gear Assembly");
        controller.AddBool("Rotate");
        controller.AddState("Still").AddTransition("Turning").When("Rotate");
        controller.AddState("Turning");
        Construct([&] {
            auto& clockEntity = engine::Entity::Create("HauntedClock");
            clockEntity.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
            works.clock = &clockEntity.AddComponent<ClockEvents>();
            works.clock->_workClip = &engine::Assets::Create<engine::AudioClip>("Tick", 1.0f);
        });
        works.puzzle = &BuildView<RepairClockEnigma>("RepairClockEnigma", [&](RepairClockEnigma& puzzle) {
            engine::Entity& view = puzzle.entity();
            puzzle._sceneName = "Haunted - Clock";
            TokenLayout layout;
            layout.panel = "GearsPanel";
            layout.tray = "GearTray";
            layout.slotPrefix = "GearSlot";
            layout.tokenPrefix = "Gear";
            // Slot i expects gear expected[i], so gear 1 belongs in the third slot, gear 2 in the
            // first and gear 3 in the second. As an order for Place, which takes one slot index
            // per gear, that is {2, 0, 1}.
            layout.expected = {2, 3, 1};
            // Without clips on the gears, Started() lists just the sounds of the puzzle itself.
            layout.tokenSounds = false;
            works.board = enigma_testing::BuildTokenBoard(view, layout);
            puzzle._gearSlots.assign(works.board.slots.begin(), works.board.slots.end());
            puzzle._gears.assign(works.board.tokens.begin(), works.board.tokens.end());
            auto& assembly = engine::Entity::Create("GearAssembly", &view);
            works.gears = &assembly.AddComponent<engine::Animator>();
            works.gears->runtimeAnimatorController = &controller;
            puzzle._gearsRotation = works.gears;
            works.hourHint = &engine::Entity::Create("HourHint", &view);
            works.hourHint->AddComponent<engine::RectTransform>();
            puzzle._hourHint = works.hourHint;
            puzzle._solution = &engine::Assets::Create<engine::AudioClip>("Gears Turn", 1.0f);
            puzzle._failed = &engine::Assets::Create<engine::AudioClip>("Gears Jam", 0.5f);
            puzzle._clockEvents = works.clock;
        });
        game.flags->SetFlag(Flag::InEnigma, true);
        works.puzzle->entity().SetActive(true);
        Tick();
        EXPECT_FALSE(works.hourHint->activeSelf()) << "the hint is hidden from the start";
        log.Clear();
        game.audio->Clear();
        return works;
    }
};

TEST_F(RepairClockEnigmaTest, AWrongPlacementJamsTheGearsAndLeavesThemInPlace) {
    Works works = OpenWorks();
    Place(works.board, {0, 1});
    EXPECT_TRUE(Started().empty()) << "not every gear is in";
    // The third gear fills the last slot and brings the verdict: gears 1, 2, 3 lie where 2, 3, 1
    // are expected.
    DragOnto(*works.board.tokens[2], works.board.slots[2]->entity());
    EXPECT_EQ(Started(), std::vector<std::string>{"play:Gears Jam"});
    // Some frames pass so that a gear sent back to the tray would have left its slot by now.
    Frames(10);
    for (std::size_t i = 0; i < 3; ++i) {
        const Token& gear = *works.board.tokens[i];
        EXPECT_TRUE(gear.IsPosed());
        EXPECT_TRUE(enigma_testing::SamePlace(gear.transform().position(),
                                              works.board.slots[i]->transform().position()));
    }
    EXPECT_FALSE(works.puzzle->IsStandedBy());
    EXPECT_FALSE(works.clock->IsClockTicking());
}

TEST_F(RepairClockEnigmaTest, TheRightGearsTurnStartTheClockShowTheHintAndCloseTheViewLater) {
    Works works = OpenWorks();
    // First all wrong; the gears are taken back one by one and put right.
    Place(works.board, {0, 1, 2});
    ASSERT_EQ(game.audio->Count("play", "Gears Jam"), 1);
    for (Token* gear : works.board.tokens) {
        TapOn(*gear);
    }
    // The gears need frames to travel back; the next drags wait until they lie in the tray again.
    UntilHome(works.board);
    // Gear 1 into C, gear 2 into A, gear 3 into B.
    Place(works.board, {2, 0, 1});
    EXPECT_EQ(game.audio->Count("play", "Gears Jam"), 1);
    EXPECT_TRUE(works.puzzle->IsStandedBy());
    // The pointer finds a gear through its image, so switching off raycastTarget is what locks it
    // in its slot.
    for (Token* gear : works.board.tokens) {
        EXPECT_FALSE(enigma_testing::Must(gear->GetComponent<engine::Image>()).raycastTarget)
            << gear->entity().name;
    }
    // The gears can no longer be taken out.
    TapOn(*works.board.tokens[0]);
    EXPECT_TRUE(works.board.tokens[0]->IsPosed());

    Advance(1.25);
    EXPECT_TRUE(works.puzzle->IsResolved());
    EXPECT_TRUE(works.gears->GetBool("Rotate"));
    EXPECT_TRUE(works.hourHint->activeSelf());
    EXPECT_EQ(game.audio->Count("play", "Gears Turn"), 1);
    EXPECT_TRUE(works.clock->IsClockWorking());
    EXPECT_TRUE(works.clock->IsClockTicking());
    EXPECT_TRUE(game.audio->IsPlaying("Tick"));
    EXPECT_TRUE(game.flags->IsFlagSet(Flag::ClockRepaired));
    EXPECT_TRUE(works.puzzle->entity().activeSelf()) << "the turning gears stay in view";

    // Counted from here, the view is still open after 4.875 s and closed after 5 s.
    Advance(4.875);
    EXPECT_TRUE(works.puzzle->entity().activeSelf());
    Advance(0.125);
    EXPECT_FALSE(works.puzzle->entity().activeSelf());
    EXPECT_FALSE(game.flags->IsFlagSet(Flag::InEnigma));
    EXPECT_TRUE(game.audio->IsPlaying("Tick")) << "the clock goes on ticking";
}

}  // namespace
