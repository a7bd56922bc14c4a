/*
 * Tests components that sit on a screen and act when it opens or closes: two cinematic events that
 * run a card player, a closer that frees the event lock, and a text that comes after a delay. A
 * test builds the screen, then drives it by activating its entity and stepping game time in small
 * frames. The table tests reset the runtime for each row and build everything again, so pointers
 * from one row must not be used in the next. EventPlaying is the lock: it is set by hand so that
 * its release can be seen.
 */
#include "game/cinematics/CinematicEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cinematics/BedroomForceDisplayText.h"
#include "game/cinematics/InGameEventCloser.h"
#include "game/gameplay/FlagsManager.h"
#include "game/ui/DialogBar.h"
#include "tests/game/cinematics/CinematicsRig.h"

namespace {

using engine::LogLevel;
using namespace cinematics_testing;
using Tarvix::Lumora::FlagsManager;
using Flag = FlagsManager::Flag;

class CinematicEventTest : public engine::testing::RuntimeTest {
  protected:
    // A hidden cinematic screen: its event beside its card player, and two image cards of 1 s.
    template <class Event>
    engine::Entity& MakeScreen() {
        engine::Entity* screen = nullptr;
        Construct([&] {
            flags = &engine::Entity::Create("Flags").AddComponent<FlagsManager>();
            screen = &engine::Entity::Create("Cinematic Screen");
            // Nothing on the screen wakes until a test activates it, so the event and both cards
            // are complete before any of them runs.
            screen->SetActive(false);
            screen->AddComponent<Event>();
            player = &screen->AddComponent<CardPlayer>();
            first = AddImageCard(*screen, "Card 0", 1, &CardAnimations());
            AddImageCard(*screen, "Card 1", 1, &CardAnimations());
        });
        Must(player).AllCardsPlayed.Add([this] { ++allPlayed; });
        return *screen;
    }

    FlagsManager* flags = nullptr;
    CardPlayer* player = nullptr;
    ProbedCard first;
    int allPlayed = 0;
};

TEST_F(CinematicEventTest, ShowingTheScreenStartsItsCardsAndTheirEndClosesIt) {
    struct Case {
        const char* what;
        bool elizabeth;
    };
    for (const Case& c : {Case{"letter cinematic", false}, Case{"main cinematic", true}}) {
        SCOPED_TRACE(c.what);
        engine::Runtime::Instance().Reset();
        // The fixture outlives the reset, so its count has to go back to zero by hand.
        allPlayed = 0;
        engine::Entity& screen =
            c.elizabeth ? MakeScreen<ElizabethCinematicEvents>() : MakeScreen<LetterCinematicEvents>();
        Tick();
        // Without the lock set before the screen opens, the check at the end that it is clear
        // would prove nothing.
        flags->SetFlag(Flag::EventPlaying, true);

        screen.SetActive(true);
        EXPECT_TRUE(Must(player).IsEnabled()) << "the event enabled the player it had disabled as it woke";
        EXPECT_FALSE(first.card->entity().activeSelf());
        Tick();
        const double shownAt = first.probe->enabledAt;
        EXPECT_EQ(shownAt, engine::Time::time()) << "the first card comes with the player's first run";

        // 1 s, a hide of 0.25 s, then 1 s.
        AdvanceTo(shownAt + 2.25 - kFrame);
        // This is one frame short of 1 + 0.25 + 1 s after the first card came up. The hide of the
        // second card is not waited for, so the very next frame closes the screen.
        EXPECT_TRUE(screen.activeSelf());
        EXPECT_TRUE(flags->IsFlagSet(Flag::EventPlaying));
        Tick();
        EXPECT_EQ(allPlayed, 1);
        EXPECT_FALSE(screen.activeSelf());
        EXPECT_FALSE(flags->IsFlagSet(Flag::EventPlaying));
        EXPECT_EQ(flags->IsFlagSet(Flag::ElizabethCinematicShown), c.elizabeth);
    }
}

TEST_F(CinematicEventTest, APlayerThatWasNeverShownWaits) {
    MakeScreen<LetterCinematicEvents>();
    // Ten seconds is far beyond the 2.25 s the two cards need, so a player running while hidden
    // would be noticed.
    Advance(10);
    EXPECT_EQ(first.probe->enables, 0);
    EXPECT_EQ(allPlayed, 0);
}

class InGameEventCloserTest : public engine::testing::RuntimeTest {};

TEST_F(InGameEventCloserTest, ClosingTheScreenReleasesTheLock) {
    struct Case {
        const char* what;
        bool destroy;
    };
    for (const Case& c : {Case{"deactivated", false}, Case{"destroyed", true}}) {
        SCOPED_TRACE(c.what);
        engine::Runtime::Instance().Reset();
        auto& flags = engine::Entity::Create("Flags").AddComponent<FlagsManager>();
        auto& screen = engine::Entity::Create("Scare Screen");
        screen.AddComponent<InGameEventCloser>();
        flags.SetFlag(Flag::EventPlaying, true);
        if (c.destroy) {
            // Destruction completes with the next frame, so the lock is checked after a tick;
            // deactivation has to release it at once.
            engine::Destroy(screen);
            Tick();
        } else {
            screen.SetActive(false);
        }
        EXPECT_FALSE(flags.IsFlagSet(Flag::EventPlaying));
    }
}

TEST_F(InGameEventCloserTest, WithoutFlagsNothingHappens) {
    auto& screen = engine::Entity::Create("Scare Screen");
    screen.AddComponent<InGameEventCloser>();
    screen.SetActive(false);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

class BedroomForceDisplayTextTest : public engine::testing::RuntimeTest {
  protected:
    void Build() {
        flags = &engine::Entity::Create("Flags").AddComponent<FlagsManager>();
        auto& barEntity = engine::Entity::Create("Dialog Bar");
        text = &barEntity.AddComponent<engine::Text>();
        barEntity.AddComponent<DialogBar>();
        view = &engine::Entity::Create("Chamber View");
        // Hidden before the component is added, so its one second starts when a test opens the
        // view and not during the build.
        view->SetActive(false);
        view->AddComponent<BedroomForceDisplayText>();
        log.Clear();
    }

    FlagsManager* flags = nullptr;
    engine::Text* text = nullptr;
    engine::Entity* view = nullptr;
};

TEST_F(BedroomForceDisplayTextTest, ShowsTheChamberHintASecondAfterTheViewOpens) {
    struct Case {
        bool curtainOpened;
        const char* hint;
    };
    for (const Case& c : {Case{false, "ChamberEnlight"}, Case{true, "ChamberMoveObjects"}}) {
        SCOPED_TRACE(c.hint);
        engine::Runtime::Instance().Reset();
        Build();
        flags->SetFlag(Flag::CurtainOpened, c.curtainOpened);
        // Drops whatever the flag change wrote, because the Info lines are compared as a whole
        // list below.
        log.Clear();
        text->text = "before";

        view->SetActive(true);
        Advance(1 - kFrame);
        EXPECT_EQ(text->text, "before");
        Tick();
        EXPECT_EQ(text->text, c.hint);
        EXPECT_EQ(log.Texts(LogLevel::Info), std::vector<std::string>{"Updated text from bedroom"});
    }
}

TEST_F(BedroomForceDisplayTextTest, AViewClosedWithinTheSecondShowsNothing) {
    Build();
    text->text = "before";
    view->SetActive(true);
    Advance(0.5);
    view->SetActive(false);
    // Reopened and closed in the same frame: the first opening would be due at 1 s and this one at
    // 1.5 s, and the 2 s that follow run past both.
    view->SetActive(true);
    view->SetActive(false);
    Advance(2);
    EXPECT_EQ(text->text, "before");
    EXPECT_EQ(log.Count(LogLevel::Info), 0u);
}

}  // namespace
