/*
 * Follows the game manager from its creation to the end of a game and back to the menu. The first
 * tests cover the single instance that survives scene loads and the names of its levels. The rest
 * use GameEndTest: Start builds the persistent managers, Play loads a game scene on top of them,
 * RunTo moves time forward, and the test then calls End, a reset or the menu load. Results are
 * read from the manager, the loaded scenes, the pop-up and the log. Start has to come before Play,
 * which uses the manager it creates.
 */
#include "game/core/GameManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing.h"
#include "engine/ui/Text.h"
#include "game/core/ScenesManager.h"
#include "game/core/TimeManagerToGameManager.h"
#include "game/gameplay/FlagsManager.h"
#include "game/gameplay/Inventory.h"
#include "game/gameplay/Item.h"
#include "game/localisation/LocalizedData.h"
#include "game/timer/TimeManager.h"
#include "game/ui/DialogBar.h"
#include "game/ui/PopUp.h"
#include "game/ui/UiManager.h"
#include "tests/game/ar/Live.h"
#include "tests/game/core/ScenesRig.h"

namespace {

using engine::Entity;
using lumora_tests::Live;

class GameManagerTest : public engine::testing::RuntimeTest {};

TEST_F(GameManagerTest, AFreshGameStartsInOrlithWithNoEndTimeAndTimeNotExceeded) {
    // A Ref, unlike a raw pointer, tests false once its component is destroyed, which the next
    // test relies on.
    engine::Ref<GameManager> manager;
    LoadScene("Boot", [&] { manager = &Entity::Create("Game Manager").AddComponent<GameManager>(); });
    ASSERT_EQ(GameManager::Instance(), manager.Get());
    EXPECT_EQ(Live(manager).Level(), ARLevel::Orlith);
    EXPECT_EQ(Live(manager).EndTime(), "");
    EXPECT_FALSE(Live(manager).HasExceededAllowedGameTime());
    Live(manager).SetLevel(ARLevel::Tutorial);
    EXPECT_EQ(Live(manager).Level(), ARLevel::Tutorial);
}

TEST_F(GameManagerTest, ALaterSceneCopyRemovesItsComponentAndTheFirstKeepsItsState) {
    engine::Ref<GameManager> first;
    LoadScene("Boot", [&] { first = &Entity::Create("Game Manager").AddComponent<GameManager>(); });
    Live(first).SetLevel(ARLevel::Haunted);

    engine::Ref<GameManager> copy;
    LoadScene("Menu", [&] {
        copy = &Entity::Create("Menu Game Manager").AddComponent<GameManager>();
        // Gives the copy a level of its own, so the later check for Haunted proves that nothing
        // was taken over from it.
        Live(copy).level = ARLevel::Tutorial;
    });
    EXPECT_FALSE(copy);
    EXPECT_NE(Entity::Find("Menu Game Manager"), nullptr) << "its entity stays";
    ASSERT_TRUE(first) << "the first one survived the single load";
    EXPECT_EQ(GameManager::Instance(), first.Get());
    EXPECT_EQ(GameManager::Instance()->Level(), ARLevel::Haunted);
    EXPECT_TRUE(log.lines().empty()) << "silently";

    // Once the registered one is destroyed, the next one takes over.
    engine::Destroy(Live(first).entity());
    // Destroy completes with the frame, so the instance is checked only after a tick.
    Tick();
    EXPECT_EQ(GameManager::Instance(), nullptr);
    LoadScene("Next", [&] { copy = &Entity::Create("Next Game Manager").AddComponent<GameManager>(); });
    EXPECT_EQ(GameManager::Instance(), copy.Get());
}

TEST_F(GameManagerTest, LevelNamesReadBack) {
    for (const ARLevel level : {ARLevel::Tutorial, ARLevel::Haunted, ARLevel::Orlith}) {
        EXPECT_EQ(engine::TryParse<ARLevel>(ToString(level)), level);
    }
    EXPECT_EQ(std::string(ToString(ARLevel::Haunted)), "Haunted");
    EXPECT_EQ(static_cast<int>(ARLevel::Orlith), 2);
    // Parsing is case-sensitive: a near miss gives no value rather than a default level.
    EXPECT_EQ(engine::TryParse<ARLevel>("orlith"), std::nullopt);
    // 3 is one past the last level, Orlith at 2. ToString has to answer with an empty string, not
    // null, because std::string cannot be built from null.
    EXPECT_EQ(std::string(ToString(static_cast<ARLevel>(3))), "");
}

using engine::LogLevel;
using Tarvix::Lumora::FlagsManager;
using Tarvix::Lumora::Item;
using Tarvix::Lumora::ItemType;
using Tarvix::Lumora::Timer::TimeManager;
using Tarvix::Lumora::Timer::TimeManagerToGameManager;
using Tarvix::Lumora::Tools::Localisation::Data::LocalizedStringData;
using Flag = FlagsManager::Flag;

const char* GameSceneOf(ARLevel level) {
    switch (level) {
        case ARLevel::Orlith:
            return "Orlith - MainScene";
        case ARLevel::Haunted:
            return "Haunted - MainScene";
        case ARLevel::Tutorial:
            // Leaves the switch for the final return, which also covers a value outside the enum.
            break;
    }
    return "Tutorial";
}

std::vector<std::string> LoadedScenes() {
    return lumora_tests::LoadedSceneNames();
}

// What Start can leave out. Like Game below, its defaults describe the complete setup, so a test
// names just the part it changes.
struct Boot {
    bool scenesManager = true;
};
struct Game {
    ARLevel level = ARLevel::Orlith;
    // The length of the countdown in minutes: with 1, the game has ended as a failure by second
    // 61.
    int minutes = 60;
    bool clock = true;
    bool ui = true;
};

// A persistent game manager and scenes manager, and a game scene with its clock, flags, inventory,
// interface (with the game-over pop-up) and the adapter that ends the game when the time runs out.
class GameEndTest : public engine::testing::RuntimeTest {
  protected:
    // Registers the scenes that an ending or the menu can load, then boots the managers. Each
    // registered scene holds a single root entity, since the tests look only at which scene is
    // loaded.
    void Start(const Boot& boot = {}) {
        for (const char* plain : {"Loading", "Menu", "Orlith - Epilogue", "Haunted - Epilogue"}) {
            engine::SceneCatalog::Register(plain,
                                           [name = std::string(plain)] { Entity::Create(name + " Root"); });
        }
        LoadScene("Boot", [&] {
            Entity& managers = Entity::Create("Managers");
            game = &managers.AddComponent<GameManager>();
            // Both managers sit on one entity. When the scenes manager is left out, scenes stays
            // empty and the game manager has to cope without it.
            if (boot.scenesManager) {
                auto& catalogue = managers.AddComponent<ScenesManager>();
                lumora_tests::ConfigureCatalogue(catalogue);
                scenes = &catalogue;
            }
        });
    }

    void Play(const Game& options = {}) {
        // The level is set before the scene is loaded, since it decides both the scene's name and,
        // later, which ending End picks.
        Live(game).SetLevel(options.level);
        LoadScene(GameSceneOf(options.level), [&] {
            if (options.clock) {
                auto& clockEntity = Entity::Create("Time Manager");
                clock = &clockEntity.AddComponent<TimeManager>();
                clock->_gameTime = options.minutes;
                auto& minutes = engine::Assets::Create<LocalizedStringData>("Minutes Unit");
                // The units that appear in the recorded time: 754 s is 12 * 60 + 34, which reads
                // "12min34s".
                minutes._en = "min";
                auto& seconds = engine::Assets::Create<LocalizedStringData>("Seconds Unit");
                seconds._en = "s";
                clock->_minutesUnit = &minutes;
                clock->_secondsUnit = &seconds;
                clockEntity.AddComponent<TimeManagerToGameManager>();
            }
            flags = &Entity::Create("Flags Manager").AddComponent<FlagsManager>();
            inventory = &Entity::Create("Inventory").AddComponent<Inventory>();
            gameOver = &Entity::Create("Game Over Pop-up");
            // Hidden at first, so PopUpShown() can turn true only if something shows it.
            gameOver->SetActive(false);
            if (options.ui) {
                auto& uiManager = Entity::Create("UI Manager").AddComponent<UiManager>();
                uiManager._inventory = inventory.Get();
                uiManager._gameOverPopUp = gameOver.Get();
                ui = &uiManager;
            }
        });
        // RunTo counts from this moment, so the time spent booting does not shift the expected
        // clock values. Clearing the log then leaves only what the test itself causes.
        start = engine::Time::time();
        log.Clear();
    }

    // Steps frames of 0.25 s until `seconds` have passed since the game scene started.
    void RunTo(double seconds) { Advance(start + seconds - engine::Time::time(), 0.25); }

    // Gives the player progress: two flags, a tool (in its slot) and a letter.
    void MakeProgress() {
        Live(flags).SetFlag(Flag::ClockRepaired, true);
        Live(flags).SetFlag(Flag::InEnigma, true);
        // The slot exists before the tool is added, so the tool has somewhere to go.
        Entity::Create("Tool Slot").AddComponent<Slot>();
        auto& tool = engine::Assets::Create<Item>("Key");
        tool.type = ItemType::TOOL;
        auto& letter = engine::Assets::Create<Item>("LetterE");
        letter.type = ItemType::LETTER;
        Live(inventory).AddItem(&tool);
        Live(inventory).AddItem(&letter);
        // Guards the tests that follow: an inventory that was empty all along would make "cleared
        // by the reset" pass for nothing.
        ASSERT_EQ(Live(inventory).Items().size() + Live(inventory).Letters().size(), 2U);
        log.Clear();
    }

    std::vector<Flag> SetFlags() const {
        std::vector<Flag> set;
        // A flag counts only when its value is true; an entry holding false is left out.
        for (const auto& [flag, value] : Live(flags).flagsDictionary) {
            if (value) {
                set.push_back(flag);
            }
        }
        return set;
    }

    // The pop-up is destroyed along with its scene, so the reference is tested before it is used.
    // After a load the answer is simply false.
    bool PopUpShown() const { return gameOver && gameOver->activeSelf(); }

    // References rather than pointers, because loading a scene destroys part of these objects in
    // mid-test and the checks must be able to notice it.
    engine::Ref<GameManager> game;
    engine::Ref<ScenesManager> scenes;
    engine::Ref<TimeManager> clock;
    engine::Ref<FlagsManager> flags;
    engine::Ref<Inventory> inventory;
    engine::Ref<UiManager> ui;
    engine::Ref<Entity> gameOver;
    double start = 0;
};

TEST_F(GameEndTest, ASuccessRecordsTheFinishingTimeAndLoadsTheScenariosEpilogue) {
    struct Case {
        ARLevel level;
        std::vector<std::string> scenesAfter;
        std::string endTime;
    };
    const Case cases[] = {
        {ARLevel::Orlith, {"Orlith - Epilogue"}, "12min34s"},
        {ARLevel::Haunted, {"Haunted - Epilogue"}, "12min34s"},
        // The tutorial has no ending: only its clock stops.
        {ARLevel::Tutorial, {"Tutorial"}, ""},
    };
    ForEachCase(cases, [&](const Case& c) {
        SCOPED_TRACE(ToString(c.level));
        Start();
        Play({.level = c.level});
        // Chosen so that both minutes and seconds are non-zero: 754 s gives 12 min and 34 s.
        RunTo(754);
        ASSERT_EQ(Live(clock).ElapsedTime(), 754);

        Live(game).End(true);
        EXPECT_EQ(Live(game).EndTime(), c.endTime);
        EXPECT_EQ(LoadedScenes(), std::vector<std::string>{GameSceneOf(c.level)})
            << "the load comes next frame";
        RunTo(756);
        EXPECT_EQ(LoadedScenes(), c.scenesAfter);
        EXPECT_FALSE(Live(game).HasExceededAllowedGameTime());
        EXPECT_FALSE(PopUpShown());
        EXPECT_EQ(Live(game).Level(), c.level);
        // The epilogue replaces the game scene and its clock, so the reference is still valid only
        // for the tutorial, which stays loaded.
        if (clock) {
            EXPECT_FALSE(Live(clock).IsCounting()) << "the stopped clock finished its second and ended";
            // End came at 754 s, but the clock completes the second it is in before it stops,
            // hence 755 below.
            EXPECT_EQ(Live(clock).ElapsedTime(), 755);
        }
        EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
        EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
    });
}

TEST_F(GameEndTest, AFailureKeepsTheGameShowsTheGameOverPopUpAndMarksTheTimeExceeded) {
    struct Case {
        ARLevel level;
        // False for the tutorial: End(false) then shows no pop-up and marks nothing, although the
        // clock still stops.
        bool failure;
    };
    for (const Case c :
         {Case{ARLevel::Orlith, true}, Case{ARLevel::Haunted, true}, Case{ARLevel::Tutorial, false}}) {
        SCOPED_TRACE(ToString(c.level));
        SetUp();
        Start();
        Play({.level = c.level});
        RunTo(10);

        Live(game).End(false);
        EXPECT_EQ(PopUpShown(), c.failure);
        EXPECT_EQ(Live(game).HasExceededAllowedGameTime(), c.failure);
        // A failure records no finishing time, whatever the level.
        EXPECT_EQ(Live(game).EndTime(), "");
        RunTo(12);
        EXPECT_EQ(LoadedScenes(), std::vector<std::string>{GameSceneOf(c.level)})
            << "the player stays in the game";
        EXPECT_FALSE(Live(clock).IsCounting());
        TearDown();
    }
}

TEST_F(GameEndTest, ASuccessAfterTheTimeRanOutCountsTheWholeGame) {
    Start();
    Play({.level = ARLevel::Haunted, .minutes = 1});
    // One second beyond the one-minute countdown. The test does not call End here: the adapter
    // does, when the clock runs out.
    RunTo(61);
    ASSERT_TRUE(PopUpShown()) << "the countdown ran out and ended the game as a failure";
    ASSERT_TRUE(Live(game).HasExceededAllowedGameTime());

    // Starts the clock again after the failure, counting on from the first minute.
    Live(clock).StartChrono();
    RunTo(75.5);
    Live(game).End(true);
    // At 75.5 s the fraction is dropped, and 75 s is 60 + 15. A count begun afresh at the restart
    // would have missed the first minute.
    EXPECT_EQ(Live(game).EndTime(), "1min15s");
    Tick();
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Haunted - Epilogue"});
    EXPECT_TRUE(Live(game).HasExceededAllowedGameTime()) << "the epilogue tells of the exceeded time";
}

TEST_F(GameEndTest, TheLateStoppedOfASuccessNeverEndsTheGameAsAFailure) {
    // No epilogue to go to: the game scene, its clock and its adapter stay and hear the late Stopped.
    Start();
    Live(scenes)._orlithEpilogue = nullptr;
    Play({.minutes = 1});
    // Half a second before the limit: the recorded time is 59 whole seconds, while the clock,
    // finishing its second, stops at exactly 60. That is the full game time, so the late event
    // looks just like a countdown that ran out.
    RunTo(59.5);
    Live(game).End(true);
    EXPECT_EQ(Live(game).EndTime(), "0min59s");
    RunTo(63);
    EXPECT_FALSE(Live(clock).IsCounting()) << "the late Stopped has been raised";
    EXPECT_EQ(Live(clock).ElapsedTime(), 60);
    // The success has to win: when Stopped arrives, it must neither mark the time exceeded nor
    // show the pop-up.
    EXPECT_FALSE(Live(game).HasExceededAllowedGameTime());
    EXPECT_FALSE(PopUpShown());
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"[ScenesManager] LoadOrlithEpilogue: no scene is configured for it."});
}

TEST_F(GameEndTest, ResettingClearsWhatTheResetCovers) {
    struct Case {
        const char* name;
        // A member pointer lets both resets go through the same steps and checks, so their one
        // difference shows in progressCleared.
        void (GameManager::*reset)();
        bool progressCleared;
    };
    const Case cases[] = {
        {"ResetGame", &GameManager::ResetGame, true},
        {"ResetNonPersistentData", &GameManager::ResetNonPersistentData, false},
    };
    ForEachCase(cases, [&](const Case& c) {
        SCOPED_TRACE(c.name);
        Start();
        Play({.level = ARLevel::Haunted, .minutes = 1});
        RunTo(30);
        // Success comes first to record a time, then failure to mark the time exceeded, so each
        // reset has both to deal with.
        Live(game).End(true);
        const std::string endTime = Live(game).EndTime();
        ASSERT_EQ(endTime, "0min30s");
        // A failure after the success, in the same game scene (its epilogue not loaded yet).
        Live(game).End(false);
        MakeProgress();

        (Live(game).*c.reset)();
        // Both resets clear the exceeded mark and keep the level and the finishing time. Flags,
        // items and letters go only with ResetGame.
        EXPECT_FALSE(Live(game).HasExceededAllowedGameTime());
        EXPECT_EQ(Live(game).Level(), ARLevel::Haunted);
        EXPECT_EQ(Live(game).EndTime(), endTime);
        EXPECT_EQ(SetFlags().empty(), c.progressCleared);
        EXPECT_EQ(Live(inventory).Items().empty(), c.progressCleared);
        EXPECT_EQ(Live(inventory).Letters().empty(), c.progressCleared);
    });
}

TEST_F(GameEndTest, ResettingTheGameClearsThePlaceLastShownInTheRunLongDialogBar) {
    Start();
    Play();
    auto& barEntity = Entity::Create("Dialog Bar");
    auto& text = barEntity.AddComponent<engine::Text>();
    // Set before the bar is added; this is the text that the reset has to bring back.
    text.text = "Nothing";
    barEntity.AddComponent<DialogBar>();
    // Lets the bar outlive scene loads, so it would carry the last place into the next game unless
    // the reset cleared it.
    engine::DontDestroyOnLoad(barEntity);
    // The place name leads to a text key, "HatchText", so the assertion confirms that the bar
    // really changed before the reset.
    Live(DialogBar::Instance()).DialogUpdate("Orlith - Trapdoor");
    ASSERT_EQ(text.text, "HatchText");

    Live(game).ResetGame();
    EXPECT_EQ(text.text, "Nothing") << "the next game starts with no place seen";
}

TEST_F(GameEndTest, ReturningToTheMenuResetsTheGameAndLoadsTheMenuThroughTheLoadingScreen) {
    Start();
    Play({.minutes = 1});
    RunTo(61);
    ASSERT_TRUE(Live(game).HasExceededAllowedGameTime());
    MakeProgress();

    // The reset happens inside the call, so the checks below need no tick. The scene change does
    // need one.
    Live(game).LoadMainMenu();
    EXPECT_TRUE(SetFlags().empty());
    EXPECT_TRUE(Live(inventory).Items().empty());
    EXPECT_TRUE(Live(inventory).Letters().empty());
    EXPECT_FALSE(Live(game).HasExceededAllowedGameTime());
    Tick();
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Loading"});
    // The loading scene comes first, and the scenes manager remembers which scene is to follow it.
    EXPECT_EQ(Live(scenes).SceneToLoad(), "Menu");
    EXPECT_EQ(Live(game).Level(), ARLevel::Orlith);

    // From the epilogue there is no game scene left: nothing to clear, the menu still loads.
    LoadScene("Orlith - Epilogue", [] { Entity::Create("Epilogue Screen"); });
    Live(game).LoadMainMenu();
    Tick();
    EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Loading"});
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(GameEndTest, TheQuitPopUpListenerRemovesOnlyItselfThenResetsTheGame) {
    Start();
    Play();
    MakeProgress();
    auto& popUp = Entity::Create("Quit Pop-up").AddComponent<PopUp>();
    int others = 0;
    // This listener removes itself while the event is being raised, which must neither skip the
    // next listener nor remove it.
    popUp.ValidateButtonClicked.Add(&Live(game), &GameManager::OnQuitPopupNext);
    popUp.ValidateButtonClicked.Add([&others](PopUp&) { ++others; });

    popUp.ValidateButtonClicked.Invoke(popUp);
    EXPECT_TRUE(SetFlags().empty());
    EXPECT_TRUE(Live(inventory).Letters().empty());
    EXPECT_EQ(popUp.ValidateButtonClicked.ListenerCount(), 1U);

    // Progress made after the first click: it would be wiped by the second if the manager were
    // still listening.
    Live(flags).SetFlag(Flag::CurtainOpened, true);
    popUp.ValidateButtonClicked.Invoke(popUp);
    EXPECT_EQ(SetFlags(), std::vector<Flag>{Flag::CurtainOpened}) << "it no longer listens";
    // One call for each of the two clicks, so the removal during the first did not skip this
    // listener.
    EXPECT_EQ(others, 2);
}

TEST_F(GameEndTest, AWaitedEndComesAfterItsDelayWhateverHappensToTheCaller) {
    enum class Then { Nothing, AskAgainLater, GoBackToTheMenu };
    struct Case {
        const char* name;
        Then then;
        double endsAt;  // seconds after the request; 0 for never
    };
    const Case cases[] = {
        {"the caller is destroyed", Then::Nothing, 3.5},
        {"a second request changes nothing", Then::AskAgainLater, 3.5},
        {"leaving the game cancels it", Then::GoBackToTheMenu, 0},
    };
    ForEachCase(cases, [&](const Case& c) {
        SCOPED_TRACE(c.name);
        Start();
        Play();
        RunTo(100);
        auto& dissolver = Entity::Create("Dissolver");
        // The wait belongs to the manager, so destroying the entity standing for the caller right
        // afterwards must not stop it.
        Live(game).StartWaitEnd(3.5f);
        engine::Destroy(dissolver);
        const double asked = engine::Time::time();
        Tick();
        ASSERT_FALSE(Entity::Find("Dissolver"));
        if (c.then == Then::AskAgainLater) {
            // Ignored because a wait is already running: the end still comes 3.5 s after the first
            // request, not after this longer delay.
            Live(game).StartWaitEnd(10.0f);
        }
        if (c.then == Then::GoBackToTheMenu) {
            // Leaving cancels the pending end, so no time is recorded and no epilogue replaces the
            // loading screen.
            Live(game).LoadMainMenu();
        }

        // Stops one frame before the delay is over, so the next tick is the one that must end the
        // game, no sooner and no later.
        Advance(asked + 3.5 - kFrame - engine::Time::time());
        EXPECT_EQ(Live(game).EndTime(), "");
        Tick();
        const bool ended = c.endsAt > 0;
        // Asked at 100 s, the end falls at 103.5 s, which is 1 min and 43 whole seconds.
        EXPECT_EQ(Live(game).EndTime(), ended ? "1min43s" : "");
        EXPECT_FALSE(Live(game).IsWaitingToEnd());
        // Long enough for the ignored 10 s request to have fired as well, had it been kept.
        Advance(12);
        EXPECT_EQ(LoadedScenes(), std::vector<std::string>{ended ? "Orlith - Epilogue" : "Loading"});
        EXPECT_EQ(Live(game).EndTime(), ended ? "1min43s" : "") << "ended once";
    });
}

TEST_F(GameEndTest, MissingPiecesAreLoggedAndTheRestOfTheEndStillHappens) {
    struct Case {
        const char* name;
        Boot boot;
        Game game;
        bool success;
        std::vector<std::string> scenesAfter;
        // Expected even without an interface: a failure marks the time exceeded although no pop-up
        // can be shown.
        bool exceeded;
        std::vector<std::string> warnings;
        std::vector<std::string> errors;
    };
    const std::vector<Case> cases = {
        {"no clock: no game to end",
         {},
         {.clock = false},
         true,
         {"Orlith - MainScene"},
         false,
         {"<color=cyan>[GameManager]</color> No time manager: a successful end outside a game is ignored."},
         {}},
        {"no interface",
         {},
         {.ui = false},
         false,
         {"Orlith - MainScene"},
         true,
         {"<color=cyan>[GameManager]</color> No UI manager: the game-over pop-up cannot be shown."},
         {}},
        {"no scenes manager",
         {.scenesManager = false},
         {.level = ARLevel::Haunted},
         true,
         {"Haunted - MainScene"},
         false,
         {},
         {"<color=cyan>[GameManager]</color> No scenes manager: the Haunted epilogue cannot be loaded."}},
    };
    ForEachCase(cases, [&](const Case& c) {
        SCOPED_TRACE(c.name);
        Start(c.boot);
        Play(c.game);
        RunTo(5);
        Live(game).End(c.success);
        // Gives a scene load time to happen, so an unchanged scene list means that none was asked
        // for.
        Tick();
        EXPECT_EQ(LoadedScenes(), c.scenesAfter);
        EXPECT_EQ(Live(game).HasExceededAllowedGameTime(), c.exceeded);
        // The whole lists are compared, so an extra message fails the case just as a missing one
        // does.
        EXPECT_EQ(log.Texts(LogLevel::Warning), c.warnings);
        EXPECT_EQ(log.Texts(LogLevel::Error), c.errors);
    });

    SetUp();
    // Play is not called, so there is no game scene either, and the missing scenes manager is
    // still the one error reported.
    Start({.scenesManager = false});
    Live(game).LoadMainMenu();
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{
                  "<color=cyan>[GameManager]</color> No scenes manager: the menu cannot be loaded."});
}

}  // namespace
