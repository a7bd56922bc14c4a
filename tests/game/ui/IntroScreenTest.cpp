/*
 * Checks the timing of the card screens, the two intros and the Orlith epilogue: splash first,
 * then cards, then the next scene, with a skip button that cuts this short. Show loads a scene
 * whose builder, BuildScreen, fills a Screen struct with pointers to the parts, and notes the
 * moment the last card ends in allPlayedAt. The tests then step the clock to one frame before an
 * expected change, tick once, and compare Heading, the scene asked for. Scene loading itself is
 * checked a little later through the loaded scene names.
 */
#include "game/ui/IntroScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/EpilogueScreen.h"
#include "tests/game/ar/Live.h"
#include "tests/game/cinematics/CinematicsRig.h"
#include "tests/game/ui/MenuRig.h"

namespace {

using engine::LogLevel;
using lumora_tests::Live;
using lumora_tests::LoadedSceneNames;

// An intro or the Orlith epilogue: a splash, `cards` image cards of 1 s, a skip button and the
// screen S on the canvas.
template <class S>
struct Screen {
    // The scene's entities own these objects; the struct merely points at them and may go away
    // first, as it does in the skip test.
    S* screen = nullptr;
    CardPlayer* player = nullptr;
    engine::Image* splash = nullptr;
    engine::Button* skip = nullptr;
    std::vector<cinematics_testing::ProbedCard> cards;
};

template <class S>
void BuildScreen(Screen<S>& made, int cards) {
    // The event system is there for the skip button, which the tests press by tapping.
    engine::Entity::Create("EventSystem").AddComponent<engine::EventSystem>();
    auto& canvas = menu_testing::BuildCanvas("IntroCanvas");
    auto& cardsEntity = engine::Entity::Create("Cards", &canvas);
    made.player = &cardsEntity.AddComponent<CardPlayer>();
    for (int i = 0; i < cards; ++i) {
        // Cards are appended and never cleared, so each build needs a fresh Screen. The names
        // count from 1: Card1, Card2 and so on.
        made.cards.push_back(cinematics_testing::AddImageCard(cardsEntity, "Card" + std::to_string(i + 1),
                                                              1.0f, &cinematics_testing::CardAnimations()));
    }
    auto& splash = engine::Entity::Create("Splash", &canvas);
    splash.AddComponent<engine::RectTransform>();
    made.splash = &splash.AddComponent<engine::Image>();
    made.skip = &menu_testing::BuildButton("SkipButton", canvas, {400, -800});
    made.screen = &canvas.AddComponent<S>();
    made.screen->_cardPlayer = made.player;
    made.screen->_splashscreen = made.splash;
    // The listener captures a copy of the pointer, not made, because the button can be tapped
    // after the Screen struct has gone out of scope.
    S* screen = made.screen;
    made.skip->onClick.AddPersistentListener([screen] { screen->OnSkipButtonClicked(); });
}

class IntroScreenTest : public menu_testing::MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        Boot();
    }

    // Loads `scene` with the screen straight away; returns the time the screen starts.
    template <class S>
    double Show(const std::string& scene, Screen<S>& made, int cards) {
        // The builder holds made by reference, so it has to run before LoadScene returns; the next
        // line already uses made.player.
        LoadScene(scene, [&made, cards] { BuildScreen(made, cards); });
        // The event is recorded as a time, so the tests can measure delays from the very frame in
        // which the last card ended.
        made.player->AllCardsPlayed.Add([this] { allPlayedAt = engine::Time::time(); });
        log.Clear();
        // A direct load builds the scene at the start of the frame, so the screen starts in it.
        return engine::Time::time();
    }

    // Empty until a scene change has been asked for, which is how the tests tell "not yet" from
    // "on its way".
    std::string Heading() const { return Live(rig.scenes).SceneToLoad(); }

    // Negative means the cards have not finished; the waiting loops run while it is.
    double allPlayedAt = -1;
};

TEST_F(IntroScreenTest, TheOrlithIntroShowsItsSplashThenItsCardsAndLoadsTheGameThreeSecondsAfterTheLast) {
    Screen<IntroScreen> intro;
    const double started = Show("Orlith - Intro", intro, 2);
    EXPECT_FALSE(intro.player->IsEnabled()) << "the cards wait for the splash";
    // The target is worked out from the start time less the current time, so time already spent is
    // not counted twice. With a start at 2 s and the clock at 2 s, this advances 3 s less one
    // frame.
    Advance(started + 3 - kFrame - engine::Time::time());
    EXPECT_TRUE(intro.splash->entity().activeSelf());
    EXPECT_EQ(intro.cards[0].probe->enables, 0);
    Tick();
    EXPECT_FALSE(intro.splash->entity().activeSelf());
    EXPECT_TRUE(intro.player->IsEnabled());
    // The player is enabled in the frame that hides the splash, but its first card comes up one
    // frame later.
    Tick();
    EXPECT_EQ(intro.cards[0].probe->enables, 1) << "the first card comes up";

    // The bound of 600 frames turns a missing event into a failed assertion instead of an endless
    // loop.
    for (int i = 0; i < 600 && allPlayedAt < 0; ++i) {
        Tick();
    }
    ASSERT_GT(allPlayedAt, 0);
    EXPECT_EQ(intro.cards[1].probe->enables, 1);
    Advance(allPlayedAt + 3 - kFrame - engine::Time::time());
    EXPECT_EQ(Heading(), "");
    Tick();
    EXPECT_EQ(Heading(), "Orlith - MainScene");
    Advance(2.0);
    EXPECT_EQ(LoadedSceneNames().front(), "Orlith - MainScene");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(IntroScreenTest, TheHauntedIntroLoadsTheGameAsSoonAsItsLastCardEnds) {
    Screen<IntroHauntedScreen> intro;
    const double started = Show("Haunted - Intro", intro, 2);
    Advance(started + 1 - kFrame - engine::Time::time());
    EXPECT_TRUE(intro.splash->entity().activeSelf());
    Tick();
    EXPECT_FALSE(intro.splash->entity().activeSelf()) << "its splash stays a second";
    for (int i = 0; i < 600 && allPlayedAt < 0; ++i) {
        // Heading is checked before each Tick, so the loop proves that nothing was asked for up to
        // the frame in which the last card ended. The check after the loop then finds the game
        // scene already requested in that same frame.
        EXPECT_EQ(Heading(), "");
        Tick();
    }
    ASSERT_GT(allPlayedAt, 0);
    EXPECT_EQ(Heading(), "Haunted - MainScene");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(IntroScreenTest, TheSkipButtonCutsEveryPhase) {
    struct Case {
        const char* scene;
        double skipAfter;
        const char* game;
    };
    // Each intro is skipped once during its splash and once during its cards. The Orlith splash
    // lasts 3 s, so 1.0 falls inside it and 5.0 two seconds after it; the Haunted splash lasts 1
    // s, so 0.5 and 3.0 do the same.
    ForEachCase(
        {Case{"Orlith - Intro", 1.0, "Orlith - MainScene"}, Case{"Orlith - Intro", 5.0, "Orlith - MainScene"},
         Case{"Haunted - Intro", 0.5, "Haunted - MainScene"},
         Case{"Haunted - Intro", 3.0, "Haunted - MainScene"}},
        [&](const Case& c) {
            // The button pointer is taken out of the branch because the two Screen types differ;
            // the button lives on in the scene when the struct is gone.
            engine::Button* skip = nullptr;
            if (std::string(c.scene) == "Orlith - Intro") {
                Screen<IntroScreen> intro;
                Show(c.scene, intro, 3);
                skip = intro.skip;
            } else {
                Screen<IntroHauntedScreen> intro;
                Show(c.scene, intro, 3);
                skip = intro.skip;
            }
            Advance(c.skipAfter);
            TapAndWait(skip->entity());
            EXPECT_EQ(Heading(), c.game) << c.scene << " " << c.skipAfter;
            Advance(3.0);
            EXPECT_EQ(LoadedSceneNames().front(), c.game);
            EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        });
}

TEST_F(IntroScreenTest, TheOrlithEpilogueReturnsToTheMenuThreeSecondsAfterItsLastCardOrAtOnceOnSkip) {
    ForEachCase({false, true}, [&](const bool& skip) {
        Screen<EpilogueScreen> epilogue;
        const double started = Show("Orlith - Epilogue", epilogue, 2);
        // No frame is held back here, so the full three seconds have passed and the splash is
        // gone; the skip case therefore cuts the cards.
        Advance(started + 3 - engine::Time::time());
        EXPECT_FALSE(epilogue.splash->entity().activeSelf());
        if (skip) {
            TapAndWait(epilogue.skip->entity());
            EXPECT_EQ(Heading(), "Menu");
        } else {
            for (int i = 0; i < 600 && allPlayedAt < 0; ++i) {
                Tick();
            }
            ASSERT_GT(allPlayedAt, 0);
            // The delay runs from the last card's end, as in the Orlith intro, and is pinned to
            // one frame in the same way.
            Advance(allPlayedAt + 3 - kFrame - engine::Time::time());
            EXPECT_EQ(Heading(), "");
            Tick();
            EXPECT_EQ(Heading(), "Menu");
        }
        Advance(2.0);
        EXPECT_EQ(LoadedSceneNames(), std::vector<std::string>{"Menu"});
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    });
}

}  // namespace
