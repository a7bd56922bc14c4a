// The whole road of a game whose allowed time runs out: the countdown, its Stopped, the failure end,
// the game-over pop-up, and the game going on with a chronograph until the player escapes, or
// back to the menu with the progress reset.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/LoadingScreen.h"
#include "game/core/ScenesManager.h"
#include "game/core/TimeManagerToGameManager.h"
#include "game/core/TimeManagerToTextField.h"
#include "game/gameplay/FlagsManager.h"
#include "game/gameplay/Inventory.h"
#include "game/localisation/LocalizedData.h"
#include "game/timer/TimeManager.h"
#include "game/ui/PopUp.h"
#include "game/ui/QuitPopUp.h"
#include "game/ui/UiManager.h"
#include "tests/game/ar/Live.h"
#include "tests/game/core/ScenesRig.h"

namespace {

using engine::Entity;
using engine::LogLevel;
using lumora_tests::Live;
using Tarvix::Lumora::FlagsManager;
using Tarvix::Lumora::Timer::TimeManager;
using Tarvix::Lumora::Timer::TimeManagerToGameManager;
using Tarvix::Lumora::Timer::TimeManagerToTextField;
using Tarvix::Lumora::Tools::Localisation::Data::LocalizedStringData;

// One Stopped event as the listener saw it: its two arguments in seconds, and what TimeRanOut
// answered while the event was being raised.
struct Ended {
    int timeLimit;
    int totalTime;
    bool ranOut;
    // Lets a whole list of events be compared in one EXPECT_EQ, which checks their number as well
    // as their values.
    bool operator==(const Ended&) const = default;
};

class EndToEndTimerTest : public engine::testing::RuntimeTest {
  protected:
    // Loads two scenes in turn. The managers come from the first and are still used after the
    // second replaces it, while the clock, label, pop-up and flags belong to the second and go
    // when the game leaves it.
    void BuildGame() {
        // Must be registered before the game ends in success, because End(true) leads to this
        // scene by name.
        engine::SceneCatalog::Register("Orlith - Epilogue", [] { Entity::Create("Epilogue Screen"); });
        LoadScene("Boot", [this] {
            Entity& managers = Entity::Create("Managers");
            game = &managers.AddComponent<GameManager>();
            lumora_tests::ConfigureCatalogue(managers.AddComponent<ScenesManager>());
        });
        Live(game).SetLevel(ARLevel::Orlith);
        LoadScene("Orlith - MainScene", [this] {
            auto& clockEntity = Entity::Create("Time Manager");
            clock = &clockEntity.AddComponent<TimeManager>();
            // Given in minutes: 60 makes the limit of 3600 seconds that Stopped reports later.
            clock->_gameTime = 60;
            auto& minutes = engine::Assets::Create<LocalizedStringData>("Minutes Unit");
            // The spaces are part of the units, so an end time of 3610 seconds reads "60 min 10
            // s".
            minutes._en = " min ";
            auto& seconds = engine::Assets::Create<LocalizedStringData>("Seconds Unit");
            seconds._en = " s";
            clock->_minutesUnit = &minutes;
            clock->_secondsUnit = &seconds;
            clockEntity.AddComponent<TimeManagerToGameManager>();

            auto& canvas = Entity::Create("Canvas");
            auto& label = Entity::Create("Timer Text", &canvas);
            timerText = &label.AddComponent<engine::Text>();
            label.AddComponent<TimeManagerToTextField>()._textField = timerText.Get();

            // The game-over pop-up: a root that the interface shows, a panel that pops, two buttons.
            auto& popUpEntity = Entity::Create("Game Over Pop-up", &canvas);
            auto& root = popUpEntity.AddComponent<engine::RectTransform>();
            auto& panel = Entity::Create("Panel", &popUpEntity).AddComponent<engine::RectTransform>();
            cancel = &Entity::Create("Continue", &panel.entity()).AddComponent<engine::Button>();
            validate = &Entity::Create("Quit", &panel.entity()).AddComponent<engine::Button>();
            auto& gameOver = popUpEntity.AddComponent<GameOverPopUp>();
            gameOver.root = &root;
            gameOver.popUp = &panel;
            gameOver._btnBack = cancel.Get();
            gameOver._btnNext = validate.Get();
            popUp = &gameOver;
            // Hidden only after its root, panel and buttons are wired; the tests take the entity
            // becoming active as the sign that the game is over.
            popUpEntity.SetActive(false);

            flags = &Entity::Create("Flags Manager").AddComponent<FlagsManager>();
            auto& inventory = Entity::Create("Inventory").AddComponent<Inventory>();
            auto& ui = Entity::Create("UI Manager").AddComponent<UiManager>();
            ui._inventory = &inventory;
            ui._gameOverPopUp = &popUpEntity;
        });
        // Taken once the scene is loaded, so the times given to RunTo count from the start of the
        // game and not from the start of the engine.
        start = engine::Time::time();
        Live(clock).Stopped.Add([this](int limit, int total) {
            // TimeRanOut is read inside the listener, because the clock's state may be different
            // by the time a test looks at the list.
            ended.push_back({limit, total, Live(clock).TimeRanOut()});
        });
        // Drops what the loading logged, so the later checks for no errors and no warnings cover
        // play alone.
        log.Clear();
    }

    // Steps frames of `dt` until `seconds` have passed since the game scene started.
    void RunTo(double seconds, double dt) { Advance(start + seconds - engine::Time::time(), dt); }
    bool PopUpShown() const { return Live(popUp).entity().activeSelf(); }
    const std::string& Shown() const { return Live(timerText).text; }

    // Both tests leave the main scene, and its objects go with it. After that change only game,
    // ended and the log may be read.
    engine::Ref<GameManager> game;
    engine::Ref<TimeManager> clock;
    engine::Ref<engine::Text> timerText;
    engine::Ref<PopUp> popUp;
    engine::Ref<engine::Button> cancel;
    engine::Ref<engine::Button> validate;
    engine::Ref<FlagsManager> flags;
    std::vector<Ended> ended;
    double start = 0;
};

TEST_F(EndToEndTimerTest, AnHourRunsOutShowsTheGameOverPopUpAndTheGameGoesOnWithAChronograph) {
    BuildGame();
    EXPECT_EQ(Shown(), "") << "nothing is shown before a second is counted";

    RunTo(1, kFrame);
    // One second of 3600 is gone, and the remaining 3599 are 59 * 60 + 59.
    EXPECT_EQ(Shown(), "59 : 59");

    // The countdown: 00 : 00 is shown for a whole second before it runs out.
    RunTo(3600, 0.25);
    // Quarter-second steps keep the hour to about 14,400 frames, and 0.25 is exact in binary, so
    // the long run gathers no rounding error from the step.
    EXPECT_EQ(Shown(), "00 : 00");
    // Stops a single frame short of second 3601, to pin the end of the count to the very next
    // tick.
    RunTo(3601 - kFrame, kFrame);
    EXPECT_EQ(Live(clock).ElapsedTime(), 3600);
    EXPECT_TRUE(ended.empty());
    EXPECT_FALSE(PopUpShown());
    EXPECT_FALSE(Live(game).HasExceededAllowedGameTime());

    // The 3601st second ends the count, and the game as a failure; the player stays in the game.
    Tick(kFrame);
    // The limit stays 3600 while the total is 3601, since the second spent on 00 : 00 is counted
    // too.
    EXPECT_EQ(ended, (std::vector<Ended>{{3600, 3601, true}}));
    EXPECT_TRUE(Live(game).HasExceededAllowedGameTime());
    EXPECT_TRUE(PopUpShown());
    EXPECT_EQ(Shown(), "00 : 00");
    EXPECT_FALSE(Live(clock).IsCounting());
    // Running out of time loads nothing; only an answer to the pop-up or an escape moves the game
    // on.
    EXPECT_EQ(lumora_tests::LoadedSceneNames(), std::vector<std::string>{"Orlith - MainScene"});

    // While it pops, the pop-up cannot be answered.
    RunTo(3601 + 8 * kFrame, kFrame);
    // Only eight frames into the opening animation, so the press must be dropped: neither hiding
    // the pop-up nor starting the chronograph.
    cancel->Press();
    EXPECT_TRUE(PopUpShown());
    EXPECT_FALSE(Live(clock).IsCounting());

    // The player goes on: the chronograph starts and the pop-up hides.
    RunTo(3601.5, kFrame);
    cancel->Press();
    EXPECT_FALSE(PopUpShown());
    EXPECT_TRUE(Live(clock).IsCounting());
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty()) << "no second count was running";

    // From now on the label shows the time played.
    RunTo(3602.5 - kFrame, kFrame);
    // The chronograph began at 3601.5, so its first second is complete at 3602.5. One frame
    // earlier the label still holds the last text of the countdown.
    EXPECT_EQ(Shown(), "00 : 00");
    Tick(kFrame);
    EXPECT_EQ(Live(clock).ElapsedTime(), 3602);
    // The total carries on from 3601, and 3602 is 60 * 60 + 2. Minutes go past 59 without turning
    // into hours.
    EXPECT_EQ(Shown(), "60 : 02");
    RunTo(3610.75, 0.25);
    // Seconds now fall on the half: 3602 was reached at 3602.5, so 3610 is reached at 3610.5, just
    // before this point.
    EXPECT_EQ(Shown(), "60 : 10");

    // The player escapes: the whole game is the finishing time, the epilogue replaces the game.
    Live(game).End(true);
    EXPECT_EQ(Live(game).EndTime(), "60 min 10 s");
    // The end time is known as soon as End returns, but the scene change needs a frame.
    Tick(kFrame);
    EXPECT_EQ(lumora_tests::LoadedSceneNames(), std::vector<std::string>{"Orlith - Epilogue"});
    EXPECT_TRUE(Live(game).HasExceededAllowedGameTime());
    EXPECT_EQ(ended.size(), 1U) << "the stopped chronograph went with its scene";
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(EndToEndTimerTest, ValidatingTheGameOverPopUpResetsTheProgressAndGoesBackToTheMenu) {
    // Leaving for the menu passes through a loading scene, so both scenes have to be in the
    // catalogue before the pop-up is validated. The loading screen gets an image to use as its
    // bar.
    engine::SceneCatalog::Register("Loading", [] {
        Entity& screen = Entity::Create("Loading Screen");
        auto& bar = Entity::Create("Bar", &screen).AddComponent<engine::Image>();
        screen.AddComponent<LoadingScreen>()._loadingBar = &bar;
    });
    engine::SceneCatalog::Register("Menu", [] { Entity::Create("Menu Canvas"); });
    BuildGame();
    // Set beforehand so that the reset has something to clear; an untouched flag would read false
    // either way.
    Live(flags).SetFlag(FlagsManager::Flag::ClockRepaired, true);
    RunTo(3601, 0.25);
    ASSERT_TRUE(PopUpShown());
    // Half a second lets the pop-up finish opening, as it ignores its buttons until then.
    RunTo(3601.5, kFrame);
    validate->Press();
    // The reset is complete when Press returns: flag, exceeded time and pop-up are checked with no
    // frame in between.
    EXPECT_FALSE(PopUpShown());
    EXPECT_FALSE(Live(flags).IsFlagSet(FlagsManager::Flag::ClockRepaired));
    EXPECT_FALSE(Live(game).HasExceededAllowedGameTime());
    EXPECT_FALSE(Live(clock).IsCounting()) << "no chronograph for the player who leaves";
    // Leaves time for the loading scene to come and go, so that Menu is the only scene left.
    Advance(2.0);
    EXPECT_EQ(lumora_tests::LoadedSceneNames(), std::vector<std::string>{"Menu"});
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

}  // namespace
