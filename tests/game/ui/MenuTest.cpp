/*
 * Drives the main menu with taps and the Escape key, then checks which level is set and which
 * scene is loaded. The tutorial button sets its level and loads its scene at once, while a story
 * button opens the markers pop-up, whose yes does both and whose no does neither. SetUp boots,
 * goes to the menu and sets a known level, and the tests reach the live objects through the shared
 * rig.
 */
#include "game/ui/Menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "tests/game/ar/Live.h"
#include "tests/game/ui/MenuRig.h"

namespace {

using engine::LogLevel;
using lumora_tests::Live;
using lumora_tests::LoadedSceneNames;

class MenuScreenTest : public menu_testing::MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        Boot();
        GoTo(&ScenesManager::LoadMainMenu);
        ASSERT_EQ(LoadedSceneNames(), std::vector<std::string>{"Menu"});
        // A known starting level: the tutorial test must see it change, the cancel and
        // disabled-menu tests must find it untouched.
        Live(rig.game).SetLevel(ARLevel::Orlith);
        log.Clear();
    }

    bool MarkersShown() const { return Live(rig.markers).entity().activeSelf(); }
};

TEST_F(MenuScreenTest, TheTutorialStartsAtOnce) {
    TapAndWait(Live(rig.tutorialButton).entity());
    EXPECT_EQ(Live(rig.game).Level(), ARLevel::Tutorial);
    EXPECT_FALSE(MarkersShown());
    Advance(2.0);
    EXPECT_EQ(LoadedSceneNames(), std::vector<std::string>{"Tutorial"});
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(MenuScreenTest, EachStoryStartsOnceThePlayerConfirmsOnTheMarkersPopUp) {
    struct Case {
        const char* button;
        ARLevel level;
        const char* intro;
    };
    ForEachCase({Case{"HauntedButton", ARLevel::Haunted, "Haunted - Intro"},
                 Case{"OrlithButton", ARLevel::Orlith, "Orlith - Intro"}},
                [&](const Case& c) {
                    // Neither case expects Tutorial, so finding c.level later proves that the
                    // answer set it.
                    Live(rig.game).SetLevel(ARLevel::Tutorial);
                    TapAndWait(*engine::Entity::Find(c.button));
                    EXPECT_TRUE(MarkersShown()) << c.button;
                    EXPECT_EQ(Live(rig.game).Level(), ARLevel::Tutorial)
                        << "nothing starts before the answer";
                    // Outlasts the 0.25 s of popping, after which the pop-up accepts a tap; it
                    // also gives a wrongly started load time to show.
                    Advance(0.5);
                    EXPECT_EQ(LoadedSceneNames(), std::vector<std::string>{"Menu"});

                    TapAndWait(*engine::Entity::Find("MarkersPopupYes"));
                    EXPECT_FALSE(MarkersShown());
                    EXPECT_EQ(Live(rig.game).Level(), c.level) << c.button;
                    Advance(2.0);
                    EXPECT_EQ(LoadedSceneNames().front(), c.intro) << c.button;
                    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
                });
}

TEST_F(MenuScreenTest, CancellingOnlyClosesThePopUpAndItsListenersDoNotReachALaterShowing) {
    TapAndWait(Live(rig.hauntedButton).entity());
    Advance(0.5);
    TapAndWait(*engine::Entity::Find("MarkersPopupNo"));
    EXPECT_FALSE(MarkersShown());
    EXPECT_EQ(Live(rig.game).Level(), ARLevel::Orlith);
    Advance(2.0);
    EXPECT_EQ(LoadedSceneNames(), std::vector<std::string>{"Menu"});
    // The last scene asked for is still the menu, so cancelling requested no load at all, not
    // merely one that has yet to finish.
    EXPECT_EQ(Live(rig.scenes).SceneToLoad(), "Menu");

    // The Orlith showing carries only its own listener: the Haunted one went with the cancel.
    TapAndWait(Live(rig.orlithButton).entity());
    Advance(0.5);
    TapAndWait(*engine::Entity::Find("MarkersPopupYes"));
    EXPECT_EQ(Live(rig.game).Level(), ARLevel::Orlith);
    // Looks at the requested scene, as the test does not wait for the loading screen.
    EXPECT_EQ(Live(rig.scenes).SceneToLoad(), "Orlith - Intro");
}

TEST_F(MenuScreenTest, ADisabledMenuIgnoresItsButtons) {
    // Only the menu component is disabled. Its buttons still take the taps, which TapAndWait
    // asserts, but nothing answers them.
    Live(rig.menu).SetEnabled(false);
    TapAndWait(Live(rig.tutorialButton).entity());
    TapAndWait(Live(rig.orlithButton).entity());
    EXPECT_FALSE(MarkersShown());
    EXPECT_EQ(Live(rig.game).Level(), ARLevel::Orlith);
    Live(rig.menu).SetEnabled(true);
    TapAndWait(Live(rig.orlithButton).entity());
    EXPECT_TRUE(MarkersShown());
}

TEST_F(MenuScreenTest, EscapeQuitsTheApplicationFromTheMenu) {
    // Some frames without a key show that the quit request comes from Escape and not from opening
    // the menu.
    Frames(10);
    EXPECT_FALSE(engine::Application::isQuitRequested());
    PressEscape();
    EXPECT_TRUE(engine::Application::isQuitRequested());
}

}  // namespace
