// Each of the monkey's invariants, shown the fault it is there to catch on a small rig, and left
// quiet by the same rig when nothing is wrong.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/monkey/MonkeyInvariants.h"
#include "game/cinematics/InGameEventHandler.h"
#include "game/core/LoadingScreen.h"
#include "game/gameplay/FlagsManager.h"
#include "tests/game/ui/UiRig.h"

namespace ui_testing {
namespace {

using lumora::monkey::MonkeyInvariants;
using Tarvix::Lumora::FlagsManager;

class MonkeyInvariantsTest : public UiTest {};

TEST_F(MonkeyInvariantsTest, ErrorLinesBreakItUnlessAllowed) {
    struct Case {
        const char* line;
        engine::LogLevel level;
        bool breaks;
    };
    const Case cases[] = {
        {"[Something] went wrong", engine::LogLevel::Error, true},
        {"[Something] went wrong", engine::LogLevel::Warning, false},
        {"[ScenesManager] LoadOrlithIntro: the scene Orlith - Intro is not in the build; back to the main "
         "menu.",
         engine::LogLevel::Error, false},
        {"Lumora AR - the fault this run injected", engine::LogLevel::Error, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        MonkeyInvariants invariants;
        invariants.alsoAllowed = {"the fault this run injected"};
        engine::Debug::Write(c.level, c.line);
        const auto broken = invariants.Check(1.0 / 60);
        EXPECT_EQ(broken.has_value(), c.breaks);
        if (c.breaks) {
            EXPECT_EQ(*broken, std::string("an unexpected error was logged: ") + c.line);
        }
        // A line is judged once.
        EXPECT_FALSE(invariants.Check(1.0 / 60));
    }
}

TEST_F(MonkeyInvariantsTest, AnInventoryItsScreenNoLongerShowsBreaksItAfterAFrame) {
    InventoryRig rig = MakeInventoryRig(2);
    MonkeyInvariants invariants;
    rig.inventory->AddItem(&MakeItem("Match", ItemType::TOOL));
    EXPECT_FALSE(invariants.Check(1.0 / 60));
    // Emptied without a word to the screen: leaving a game does that in the frame its scene goes.
    rig.inventory->ResetInventory();
    EXPECT_FALSE(invariants.Check(1.0 / 60));
    EXPECT_EQ(invariants.Check(1.0 / 60),
              std::optional<std::string>(
                  "the inventory holds the tools [] but its screen shows [Match] (1 counted)"));
}

TEST_F(MonkeyInvariantsTest, TwoEventScreensOrTheLockWithNoScreenBreakIt) {
    InGameEventHandler* handler = nullptr;
    engine::Entity* mirror = nullptr;
    engine::Entity* clock = nullptr;
    FlagsManager* flags = nullptr;
    Construct([&] {
        flags = &engine::Entity::Create("Flags").AddComponent<FlagsManager>();
        mirror = &engine::Entity::Create("BrokenMirror");
        clock = &engine::Entity::Create("ClockChiming");
        mirror->SetActive(false);
        clock->SetActive(false);
        handler = &engine::Entity::Create("Events").AddComponent<InGameEventHandler>();
        handler->_brokenMirroScreen = mirror;
        handler->_clockChimingScreen = clock;
    });
    MonkeyInvariants invariants;
    EXPECT_FALSE(invariants.Check(0.1));

    flags->SetFlag(FlagsManager::Flag::EventPlaying, true);
    mirror->SetActive(true);
    EXPECT_FALSE(invariants.Check(0.1));
    clock->SetActive(true);
    EXPECT_EQ(invariants.Check(0.1),
              std::optional<std::string>("2 cinematics or scares play at once: BrokenMirror, ClockChiming"));

    // The lock left set once the screens have gone: a second of grace, then it breaks.
    mirror->SetActive(false);
    clock->SetActive(false);
    EXPECT_FALSE(invariants.Check(0.6));
    const auto broken = invariants.Check(0.6);
    ASSERT_TRUE(broken);
    EXPECT_EQ(*broken, "EventPlaying has been set for 1.20 s with no cinematic or scare on screen");
}

TEST_F(MonkeyInvariantsTest, ALoadingScreenUpForTooLongBreaksItSlowFramesAllowingForFrameBoundLoads) {
    Construct([] { engine::Entity::Create("Loading").AddComponent<LoadingScreen>(); });
    {
        // 80 slow frames (5.3 s): scenes load frame by frame, so a slow frame rate stretches a load.
        MonkeyInvariants invariants;
        for (int frame = 0; frame < 80; ++frame) {
            ASSERT_FALSE(invariants.Check(1.0 / 15)) << frame;
        }
    }
    MonkeyInvariants invariants;
    for (int frame = 0; frame < MonkeyInvariants::kLoadingScreenFrames; ++frame) {
        ASSERT_FALSE(invariants.Check(0.02)) << frame;
    }
    const auto broken = invariants.Check(0.02);
    ASSERT_TRUE(broken);
    EXPECT_EQ(*broken, "the loading screen has been up for 6.02 s (301 frames)");
}

}  // namespace
}  // namespace ui_testing
