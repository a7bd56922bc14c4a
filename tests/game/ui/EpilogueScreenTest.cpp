/*
 * Plays a one-minute Haunted game in the menu rig, ends it, and checks which end text the epilogue
 * types, with which time in it, and when the menu is asked for. Play registers builders for the
 * game and epilogue scenes and enters the first; a test then moves the clock on and calls End. The
 * epilogue's builder fills the fixture's screen, end and late pointers, so they are of use only
 * once that scene has loaded. TypedAt bridges the typing, whose length depends on the text, and
 * the tests measure the way back to the menu from there.
 */
#include "game/ui/EpilogueScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/TimeManagerToGameManager.h"
#include "tests/game/ar/Live.h"
#include "tests/game/ui/MenuRig.h"

namespace {

using engine::LogLevel;
using lumora_tests::Live;
using lumora_tests::LoadedSceneNames;

constexpr const char* kEnd = "You escaped in {0}.";
constexpr const char* kLate = "Too late, but out in {0}.";

class HauntedEpilogueScreenTest : public menu_testing::MenuTest {
  protected:
    // A Haunted game of one minute, and its epilogue: the two end texts and their handler, and the
    // screen after them (or, with `screenFirst`, before them).
    void Play(bool screenFirst = false) {
        Boot();
        engine::SceneCatalog::Register("Haunted - MainScene", [this] {
            menu_testing::BuildGameScene(rig, 1);
            rig.clock->entity().AddComponent<Tarvix::Lumora::Timer::TimeManagerToGameManager>();
        });
        // screenFirst is captured by value because this builder runs when the epilogue loads,
        // after Play has returned.
        engine::SceneCatalog::Register("Haunted - Epilogue", [this, screenFirst] {
            auto& canvas = menu_testing::BuildCanvas("EpilogueCanvas");
            auto addScreen = [this, &canvas] {
                auto& entity = engine::Entity::Create("EpilogueScreen", &canvas);
                auto& writer = entity.AddComponent<TextWriter>();
                // One 64th of a second is exact in binary, so the typing steps gather no rounding
                // error; the first test relies on one more letter each frame, "Y" and then "Yo".
                writer.timePerCharacter = 1.0f / 64.0f;
                screen = &entity.AddComponent<HauntedEpilogueScreen>();
                screen->_writer = &writer;
            };
            // The two creation orders check that the screen does not depend on the texts and their
            // handler existing before it.
            if (screenFirst) {
                addScreen();
            }
            end = &engine::Entity::Create("EndText", &canvas).AddComponent<engine::Text>();
            end->text = kEnd;
            late = &engine::Entity::Create("EndTextLate", &canvas).AddComponent<engine::Text>();
            late->text = kLate;
            auto& handler =
                engine::Entity::Create("EndTextHandler", &canvas).AddComponent<LocalizationTextHandler>();
            handler._endText = end;
            handler._endAlternativeText = late;
            if (!screenFirst) {
                addScreen();
            }
            // The handler is linked last in both orders, since it does not exist yet when the
            // screen is created first.
            screen->_localizationTextHandler = &handler;
        });
        Live(rig.game).SetLevel(ARLevel::Haunted);
        GoTo(&ScenesManager::LoadHauntedMansion);
        ASSERT_EQ(LoadedSceneNames().front(), "Haunted - MainScene");
        // Clearing the log here makes the error counts in the tests cover only what happens after
        // the game scene is up.
        log.Clear();
    }

    // Runs frames until the epilogue has typed `expected` into `label`; returns that frame's time.
    double TypedAt(engine::Text*& label, const std::string& expected) {
        // The label is a reference to the fixture's pointer, so a pointer that the scene builder
        // sets during these frames is seen here. The text is checked before each Tick, so text
        // already complete costs no frame. After 2000 frames without a match the result is -1,
        // which the callers' "greater than 0" checks reject.
        for (int i = 0; i < 2000; ++i) {
            if (label != nullptr && label->text == expected && screen != nullptr) {
                return engine::Time::time();
            }
            Tick();
        }
        return -1;
    }

    // These point into the epilogue scene, which owns the objects; they stay null until its
    // builder has run.
    HauntedEpilogueScreen* screen = nullptr;
    engine::Text* end = nullptr;
    engine::Text* late = nullptr;
};

TEST_F(HauntedEpilogueScreenTest,
       AnEscapeTypesTheEndTextWithTheFinishingTimeAndReturnsToTheMenuThreeSecondsLater) {
    Play();
    Advance(10.0);
    Live(rig.game).End(true);
    // The time is copied now, as the expected text is built from it frames later.
    const std::string time = Live(rig.game).EndTime();
    ASSERT_FALSE(time.empty());
    Tick();
    ASSERT_EQ(LoadedSceneNames(), std::vector<std::string>{"Haunted - Epilogue"});
    EXPECT_FALSE(Live(late).entity().activeSelf());
    EXPECT_EQ(Live(end).text, "Y") << "typed a letter a frame from the first";
    Tick();
    EXPECT_EQ(Live(end).text, "Yo");

    const std::string expected = "You escaped in " + time + ".";
    const double typed = TypedAt(end, expected);
    ASSERT_GT(typed, 0);
    // Stopping one frame short of three seconds and then ticking once pins the delay to a single
    // frame: still the epilogue here, the menu on the next.
    Advance(3 - kFrame);
    EXPECT_EQ(Live(rig.scenes).SceneToLoad(), "Haunted - Epilogue");
    Tick();
    EXPECT_EQ(Live(rig.scenes).SceneToLoad(), "Menu");
    // SceneToLoad changes before the scene itself does, so the load gets two seconds to finish.
    Advance(2.0);
    EXPECT_EQ(LoadedSceneNames(), std::vector<std::string>{"Menu"});
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(HauntedEpilogueScreenTest, AfterATimeOutTheAlternativeTextIsTypedWithTheWholeTimePlayed) {
    ForEachCase({false, true}, [&](const bool& screenFirst) {
        Play(screenFirst);
        // The game is allowed one minute, so 62 s takes it past the limit and brings up the
        // game-over pop-up.
        Advance(62.0, 0.25);
        ASSERT_TRUE(Live(rig.gameOver).entity().activeSelf());
        Advance(0.25);
        // Answering No lets play go on, so the escape five seconds later counts as a late one.
        TapAndWait(*engine::Entity::Find("GameOverPopUpNo"));
        Advance(5.0);
        Live(rig.game).End(true);
        const std::string time = Live(rig.game).EndTime();
        EXPECT_TRUE(Live(rig.game).HasExceededAllowedGameTime());
        Tick();
        ASSERT_GT(TypedAt(late, "Too late, but out in " + time + "."), 0) << screenFirst;
        // Just one of the two texts is active: here the late one, in the test above the normal
        // one.
        EXPECT_FALSE(Live(end).entity().activeSelf());
        Advance(3.0);
        EXPECT_EQ(Live(rig.scenes).SceneToLoad(), "Menu");
        Advance(2.0);
        EXPECT_EQ(LoadedSceneNames(), std::vector<std::string>{"Menu"});
        EXPECT_FALSE(Live(rig.game).HasExceededAllowedGameTime()) << "the menu starts a fresh game";
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    });
}

}  // namespace
