/*
 * Shows a LockEnigma in several surroundings and reads what that does to recognition, the bar
 * text, the buttons and the canvas. Each test builds the game first and the lock second, then
 * activates the lock's entity, which is what showing the view means here. The results are read
 * from the game and log the fixture shares. Quitting, hiding or solving must give recognition
 * back.
 */
#include "game/enigmas/HauntedEnigma.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/enigmas/EnigmaRig.h"

namespace {

using engine::LogLevel;
using enigma_testing::kBarUntouched;
using enigma_testing::LockEnigma;
using enigma_testing::Surroundings;

class HauntedEnigmaTest : public enigma_testing::PuzzleTest {
  protected:
    // The scene name decides the bar text the tests expect: "Orlith - Phone" gives "PhoneText",
    // "Haunted - Phone" gives "HauntedPhoneText".
    LockEnigma& BuildLock(const std::string& sceneName) {
        return BuildView<LockEnigma>("Lock", [&](LockEnigma& lock) { lock._sceneName = sceneName; });
    }
};

TEST_F(HauntedEnigmaTest, ShowingTheViewSuspendsRecognitionShowsItsTextAndHidesTheButtons) {
    struct Case {
        ARLevel level;
        std::string sceneName;
        std::string shownText;
        std::string hiddenText;
    };
    const std::vector<Case> cases = {
        {ARLevel::Orlith, "Orlith - Phone", "PhoneText", "Nothing"},
        {ARLevel::Haunted, "Haunted - Phone", "HauntedPhoneText", "Nothing"},
        // The tutorial keeps the bar as it is.
        {ARLevel::Tutorial, "Orlith - Phone", kBarUntouched, kBarUntouched},
    };
    ForEachCase(cases, [&](const Case& c) {
        Surroundings with;
        with.level = c.level;
        BuildGame(with);
        LockEnigma& lock = BuildLock(c.sceneName);
        // Recognition must still be on here, or finding it off after the view is shown would prove
        // nothing.
        ASSERT_TRUE(game.tracker->IsEnabled());

        lock.entity().SetActive(true);
        EXPECT_EQ(lock.level, c.level);
        EXPECT_EQ(lock.trackerDisable.Get(), lock.GetComponent<TrackerCanvas>());
        EXPECT_FALSE(game.tracker->IsEnabled()) << ToString(c.level);
        EXPECT_EQ(game.barText->text, c.shownText);
        // The buttons go in the tutorial too; only the bar is exempt there.
        EXPECT_FALSE(game.buttons->activeSelf());

        // Quitting has to undo each effect of showing, not just deactivate the entity.
        lock.QuitEnigma();
        EXPECT_FALSE(lock.entity().activeSelf());
        EXPECT_TRUE(game.tracker->IsEnabled()) << ToString(c.level);
        EXPECT_EQ(game.barText->text, c.hiddenText);
        EXPECT_TRUE(game.buttons->activeSelf());
    });
}

TEST_F(HauntedEnigmaTest, TheLevelIsTakenAgainEachTimeTheViewIsShown) {
    BuildGame();
    LockEnigma& lock = BuildLock("Haunted - Phone");
    lock.entity().SetActive(true);
    EXPECT_EQ(lock.level, ARLevel::Orlith);
    lock.Hide();
    game.game->SetLevel(ARLevel::Tutorial);
    // The marker text is put back while the view is hidden, so a write to the bar on the second
    // showing would be noticed.
    game.barText->text = kBarUntouched;
    lock.entity().SetActive(true);
    EXPECT_EQ(lock.level, ARLevel::Tutorial);
    EXPECT_EQ(game.barText->text, kBarUntouched);
}

TEST_F(HauntedEnigmaTest, AViewWithoutATrackerCanvasLeavesRecognitionAlone) {
    BuildGame();
    LockEnigma& lock = BuildLock("Orlith - Phone");
    // The component is gone before the view is first shown, so the lock has no TrackerCanvas to
    // find.
    engine::DestroyImmediate(lock.GetComponent<TrackerCanvas>());
    lock.entity().SetActive(true);
    EXPECT_FALSE(lock.trackerDisable);
    EXPECT_TRUE(game.tracker->IsEnabled());
    // The text still changes, so only the recognition part depends on the canvas component.
    EXPECT_EQ(game.barText->text, "PhoneText");
    lock.Hide();
    EXPECT_TRUE(game.tracker->IsEnabled());
}

TEST_F(HauntedEnigmaTest, MissingSurroundingsAreSkipped) {
    Surroundings with;
    with.level = std::nullopt;
    with.flags = false;
    with.dialogBar = false;
    with.ui = false;
    with.tracking = false;
    with.uiCamera = false;
    BuildGame(with);
    LockEnigma& lock = BuildLock("Orlith - Phone");
    lock.entity().SetActive(true);
    // With no level to read, the lock ends up on Orlith.
    EXPECT_EQ(lock.level, ARLevel::Orlith);
    EXPECT_FALSE(lock.HasInventory());
    lock.SetOpen(true);
    Advance(1.25);
    EXPECT_TRUE(lock.IsResolved());
    EXPECT_FALSE(lock.entity().activeSelf());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    // The whole list is compared: the absent flags manager gives exactly one warning, and the
    // other absences give none.
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{"[Enigma] No flags manager: InEnigma is left as it is."});
}

TEST_F(HauntedEnigmaTest, ThePuzzleCanvasRendersThroughTheUiCamera) {
    struct Case {
        bool uiCamera;
        float farClipPlane;
        std::vector<std::string> lines;
    };
    // The second distance has a fraction, to check that 250.5 is printed in full while 100 gets no
    // decimals.
    const std::vector<Case> cases = {
        {true, 100, {"Change render canvas mode", "[Plane distance]100"}},
        {true, 250.5f, {"Change render canvas mode", "[Plane distance]250.5"}},
        {false, 100, {}},
    };
    ForEachCase(cases, [&](const Case& c) {
        Surroundings with;
        with.uiCamera = c.uiCamera;
        with.farClipPlane = c.farClipPlane;
        BuildGame(with);
        LockEnigma& lock = BuildLock("Orlith - Phone");
        lock.entity().SetActive(true);
        EXPECT_EQ(log.Texts(LogLevel::Info), c.lines);
        engine::Canvas& canvas = CanvasOf(lock);
        if (c.uiCamera) {
            EXPECT_EQ(canvas.renderMode, engine::RenderMode::ScreenSpaceCamera);
            EXPECT_EQ(canvas.worldCamera.Get(), game.uiCamera);
            EXPECT_FLOAT_EQ(canvas.planeDistance, c.farClipPlane);
        } else {
            // Without a UI camera the canvas stays an overlay, and no line is logged.
            EXPECT_EQ(canvas.renderMode, engine::RenderMode::ScreenSpaceOverlay);
            EXPECT_FALSE(canvas.worldCamera);
        }
    });
}

}  // namespace
