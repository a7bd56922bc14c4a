/*
 * Runs whole loads from a ScenesManager call to the hand-over and checks what the player would see
 * on the way. The fixture subscribes to both loading events right after the boot scene, so its
 * record starts before a load does. RunUntilHandedOver then steps the frames and samples the bar
 * and the trackers after each one, and the tests compare these samples with the events. Events and
 * samples pile up over a test, so a test that wants a fresh count clears them itself.
 */
#include "game/core/LoadingScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Find.h"
#include "game/ar/TrackerHandler.h"
#include "tests/game/core/ScenesRig.h"

namespace {

using engine::LogLevel;
using lumora_tests::Live;
using lumora_tests::LoadedSceneNames;
using lumora_tests::TrackersEnabled;
using Record = ScenesManagerLoadingUpdatedEventArgs;

// What one loading event carried, and the state of the game when it came.
struct Seen {
    bool finished;
    // Kept to tell the records apart by address. The same record is reported again and again with
    // new values, which is why progress and flags are copied at the time of the event.
    const Record* record;
    float progress;
    bool main;
    bool dependencies;
    double time;
};

class LoadingScreenTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        lumora_tests::WritePackagedTargets();
        lumora_tests::RegisterScenes(rig);
        engine::SceneManager::LoadScene("Boot");
        Tick();
        // Makes one listener for each event, tagged with which it serves. Both append to the same
        // vector, so the order between progress and finish events is kept.
        const auto keep = [this](bool finished) {
            return [this, finished](engine::Object*, const Record& r) {
                seen.push_back({finished, &r, r.Progress(), r.MainSceneLoaded(), r.DependenciesLoaded(),
                                engine::Time::time()});
            };
        };
        Live(rig.scenes).LoadingProgressed.Add(keep(false));
        Live(rig.scenes).LoadingFinished.Add(keep(true));
    }
    void TearDown() override {
        lumora_tests::RemoveTestFiles();
        RuntimeTest::TearDown();
    }

    // Runs frames until the loading screen has gone, noting the bar after each frame.
    void RunUntilHandedOver() {
        // The first frame runs unconditionally because the loading screen is only built once the
        // requested scene loads. The limit of 400 frames ends the loop if the hand-over never
        // comes.
        for (int frame = 0; frame < 400 && (frame == 0 || rig.loadingScreen); ++frame) {
            Tick();
            if (rig.bar) {
                bar.push_back(Live(rig.bar).fillAmount());
                // Stores how many events had come by this frame, so that a bar value can later be
                // matched with the last progress reported before it.
                barAt.push_back(seen.size());
            }
            // The watcher exists only once a game scene has been built, so these samples start
            // later than those of the bar. They include the frame in which the loading screen
            // goes, when the bar is no longer there to sample.
            if (rig.watcher) {
                enabledAt.push_back(TrackersEnabled(rig.tracking) == std::vector<bool>{true, true});
            }
        }
    }

    std::vector<float> Progress(bool dependencies) const {
        std::vector<float> values;
        for (const Seen& s : seen) {
            // An unset dependencies flag does not say which record an event belongs to, so for
            // false the events must also carry the record of the first event seen.
            if (!s.finished && s.dependencies == dependencies &&
                (dependencies || s.record == seen.front().record)) {
                values.push_back(s.progress);
            }
        }
        return values;
    }

    lumora_tests::ScenesRig rig;
    std::vector<Seen> seen;
    std::vector<float> bar;
    std::vector<std::size_t> barAt;
    std::vector<bool> enabledAt;
};

TEST_F(LoadingScreenTest, LoadsTheGameSceneThenItsThreePlacesOneByOneAndHandsOver) {
    Live(rig.scenes).LoadOrlithGame();
    RunUntilHandedOver();
    ASSERT_FALSE(rig.loadingScreen) << "the loading screen is gone";
    // Main scene first, then the places in the order of their list; the loading scene itself must
    // have been unloaded.
    EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"Orlith - MainScene", "Orlith - Mirror",
                                                            "Orlith - Clock", "Orlith - Book"}));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Orlith - MainScene");

    // The main scene's record, then the dependencies' own record.
    ASSERT_GE(seen.size(), 2u);
    const Record* main = seen.front().record;
    const Record* deps = seen.back().record;
    EXPECT_NE(main, deps);
    const std::vector<float> mainProgress = Progress(false);
    const std::vector<float> expectedMain = {0.0f, 0.3f, 0.6f, 0.9f, 1.0f};
    ASSERT_EQ(mainProgress.size(), expectedMain.size());
    for (std::size_t i = 0; i < expectedMain.size(); ++i) {
        EXPECT_FLOAT_EQ(mainProgress[i], expectedMain[i]) << i;
    }
    // While a dependency loads: (its progress + its index) / 3; exactly 1 at the end.
    std::vector<float> depsProgress;
    // Picked by record address rather than by flag, so that the steps before the last one are
    // included whatever their flags say.
    for (const Seen& s : seen) {
        if (!s.finished && s.record == deps) {
            depsProgress.push_back(s.progress);
        }
    }
    // Four reports for each of three places plus the final 1 make 13. The second place has index
    // 1, so at 0.3 of its own load the value is (0.3 + 1) / 3, about 0.433. The end of one place
    // and the start of the next share a single report: 1 / 3 appears once, not twice.
    const std::vector<float> expectedDeps = {0.0f,     0.1f,     0.2f,     0.3f,     1.0f / 3,
                                             1.3f / 3, 1.6f / 3, 1.9f / 3, 2.0f / 3, 2.3f / 3,
                                             2.6f / 3, 2.9f / 3, 1.0f};
    ASSERT_EQ(depsProgress.size(), expectedDeps.size());
    for (std::size_t i = 0; i < expectedDeps.size(); ++i) {
        EXPECT_FLOAT_EQ(depsProgress[i], expectedDeps[i]) << i;
    }
    // The loop above tolerates rounding; this asks for exactly 1, so the bar ends completely full.
    EXPECT_EQ(depsProgress.back(), 1.0f);

    // Two finish events: the main scene's, then the dependencies' one second after the bar is full.
    std::vector<const Seen*> finished;
    // The pointers go into the seen vector itself, which no longer grows here. The time check
    // below relies on that to step back to the event just before a finish.
    for (const Seen& s : seen) {
        if (s.finished) {
            finished.push_back(&s);
        }
    }
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_EQ(finished[0]->record, main);
    EXPECT_TRUE(finished[0]->main);
    EXPECT_FALSE(finished[0]->dependencies);
    EXPECT_EQ(finished[1]->record, deps);
    EXPECT_TRUE(finished[1]->dependencies);
    EXPECT_FALSE(finished[1]->main);
    // The element before the last finish event is the progress report that filled the bar, so the
    // difference is the wait between a full bar and the hand-over.
    EXPECT_DOUBLE_EQ(finished[1]->time - (finished[1] - 1)->time, 1.0);
    EXPECT_EQ(&seen.back(), finished[1]) << "nothing after the hand-over";

    // The bar starts empty and shows the last progress of every frame: it fills twice.
    ASSERT_FALSE(bar.empty());
    // For each sampled frame, walks back from the events that had come by then to the latest
    // progress event, skipping finish events. With none yet, the bar must be at 0, although the
    // scene recipe sets it to 0.5.
    for (std::size_t i = 0; i < bar.size(); ++i) {
        const std::size_t count = barAt[i];
        float last = 0;
        for (std::size_t k = count; k > 0; --k) {
            if (!seen[k - 1].finished) {
                last = seen[k - 1].progress;
                break;
            }
        }
        EXPECT_EQ(bar[i], last) << "frame " << i;
    }
    EXPECT_EQ(bar.back(), 1.0f);
    // Counts the frames in which the bar went down. Filling once for the main scene and once for
    // the dependencies allows a single fall, from full back to the start of the second run.
    std::size_t drops = 0;
    for (std::size_t i = 1; i < bar.size(); ++i) {
        drops += bar[i] < bar[i - 1] ? 1 : 0;
    }
    EXPECT_EQ(drops, 1u) << "full after the main scene, then again after the dependencies";

    // Tracking came on only in the frame of the dependencies' finish event, the last frame.
    ASSERT_FALSE(enabledAt.empty());
    EXPECT_TRUE(enabledAt.back());
    // Together with the last sample being true, a count of one rules out tracking in an earlier
    // frame.
    EXPECT_EQ(std::count(enabledAt.begin(), enabledAt.end(), true), 1);
    EXPECT_TRUE(Live(rig.watcher).AreAllScenesLoaded());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

// With no dependencies the second half has nothing to load: it reports 1 in the same frame as the
// main scene's finish, and only the one-second wait remains.
TEST_F(LoadingScreenTest, AGameSceneWithoutDependenciesIsHandedOverOneSecondAfterItLoads) {
    Live(rig.scenes).LoadHauntedMansion();
    RunUntilHandedOver();
    ASSERT_FALSE(rig.loadingScreen);
    EXPECT_EQ(LoadedSceneNames(), std::vector<std::string>{"Haunted - MainScene"});
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Haunted - MainScene");
    ASSERT_GE(seen.size(), 3u);
    // Counted from the end, the last three events are the main scene's finish, the dependencies'
    // only progress report and their finish.
    const Seen& mainFinished = seen[seen.size() - 3];
    const Seen& depsProgress = seen[seen.size() - 2];
    const Seen& depsFinished = seen.back();
    EXPECT_TRUE(mainFinished.finished && mainFinished.main);
    EXPECT_FALSE(depsProgress.finished);
    EXPECT_EQ(depsProgress.progress, 1.0f);
    EXPECT_TRUE(depsProgress.dependencies);
    EXPECT_EQ(depsProgress.time, mainFinished.time) << "at once";
    EXPECT_TRUE(depsFinished.finished && depsFinished.dependencies);
    EXPECT_DOUBLE_EQ(depsFinished.time - depsProgress.time, 1.0);
    EXPECT_EQ(TrackersEnabled(rig.tracking), (std::vector<bool>{true, true}));
}

TEST_F(LoadingScreenTest, AnotherScenesLoadDoesNotStartItAndItLeavesEveryListenerWhenDestroyed) {
    // Starts at -1 so that a listener that never ran cannot pass for an empty bar.
    float barWhenLoaded = -1;
    // Reads the bar at the moment the loading scene is announced. The recipe left it at 0.5, so 0
    // shows that the loading screen has already emptied it.
    engine::SceneManager::sceneLoaded().Add([&](engine::Scene scene, engine::LoadSceneMode) {
        if (scene.name() == "Loading") {
            barWhenLoaded = Live(rig.bar).fillAmount();
        }
    });
    Live(rig.scenes).LoadTutorial();
    Tick();
    ASSERT_TRUE(rig.loadingScreen);
    EXPECT_EQ(barWhenLoaded, 0.0f) << "the bar starts empty";
    // One listener is the fixture's and one the loading screen's. No watcher adds a third, because
    // no game scene has been built.
    EXPECT_EQ(Live(rig.scenes).LoadingProgressed.ListenerCount(), 2u);
    EXPECT_EQ(Live(rig.scenes).LoadingFinished.ListenerCount(), 2u);

    engine::Destroy(rig.loadingScreen);
    Tick();
    EXPECT_EQ(Live(rig.scenes).LoadingProgressed.ListenerCount(), 1u);
    EXPECT_EQ(Live(rig.scenes).LoadingFinished.ListenerCount(), 1u);
    // Two seconds cover the load of the main scene and the one-second wait, so a hand-over that
    // was still going to happen would have happened by now.
    Advance(2);
    EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"Loading", "Tutorial"}))
        << "without its screen the load is never handed over";

    // A loading screen that wakes beside scenes loading later starts at its own scene only.
    seen.clear();
    engine::SceneManager::LoadScene("Loading", engine::LoadSceneMode::Additive);
    Tick();
    engine::SceneManager::LoadScene("Menu", engine::LoadSceneMode::Additive);
    Frames(10);
    // A main scene's load reports 0 once, at its start. If the later Menu load had started the
    // screen again, a second 0 would be counted.
    std::size_t starts = 0;
    for (const Seen& s : seen) {
        starts += s.progress == 0.0f && !s.finished ? 1 : 0;
    }
    EXPECT_EQ(starts, 1u);
}

// An intro's skip button and the end of its cards can both ask for the game in one frame.
TEST_F(LoadingScreenTest, ASecondCatalogueLoadWhileOneIsUnderWayIsIgnored) {
    Live(rig.scenes).LoadOrlithGame();
    Live(rig.scenes).LoadOrlithGame();
    Live(rig.scenes).LoadHauntedMansion();
    // The target is set within the call, so the refusals can be checked before a frame has run.
    EXPECT_EQ(Live(rig.scenes).SceneToLoad(), "Orlith - MainScene") << "the first one wins";
    // Two warnings for three calls: asking for the same scene again is refused just like asking
    // for another one.
    EXPECT_EQ(
        log.Texts(LogLevel::Warning),
        (std::vector<std::string>{"[ScenesManager] LoadOrlithGame: the load of Orlith - MainScene is "
                                  "already under way; this one is ignored.",
                                  "[ScenesManager] LoadHauntedMansion: the load of Orlith - MainScene is "
                                  "already under way; this one is ignored."}));
    RunUntilHandedOver();
    ASSERT_FALSE(rig.loadingScreen);
    EXPECT_EQ(LoadedSceneNames(), (std::vector<std::string>{"Orlith - MainScene", "Orlith - Mirror",
                                                            "Orlith - Clock", "Orlith - Book"}));
    // Two trackers and one watcher are what a single game scene builds. The trackers tell more
    // here, since a surplus watcher removes itself.
    EXPECT_EQ(engine::FindObjectsOfType<TrackerHandler>(true).size(), 2u);
    EXPECT_EQ(engine::FindObjectsOfType<GameScenesEvents>(true).size(), 1u);
    EXPECT_EQ(TrackersEnabled(rig.tracking), (std::vector<bool>{true, true}));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);

    // Once handed over, the next load is taken again.
    log.Clear();
    Live(rig.scenes).LoadMainMenu();
    // The loading screen of the first load is gone by now, so it is the unconditional first frame
    // that lets this second run begin.
    RunUntilHandedOver();
    EXPECT_EQ(LoadedSceneNames(), std::vector<std::string>{"Menu"});
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

// A main scene missing from the build never leaves the player on the loading screen.
TEST_F(LoadingScreenTest, AMissingMainSceneGoesBackToTheMenuOrStaysWhereTheGameWas) {
    engine::SceneManager::LoadScene("Orlith - Intro");
    Tick();
    // Swaps the catalogue entry for a scene that is never registered, which makes the engine
    // unable to load it.
    Live(rig.scenes)._orlithGame = lumora_tests::MakeSceneData("Orlith - Lost", lumora_tests::kOrlithPlaces);
    Live(rig.scenes).LoadOrlithGame();
    EXPECT_EQ(
        log.Texts(LogLevel::Error),
        std::vector<std::string>{"[ScenesManager] LoadOrlithGame: the scene Orlith - Lost is not in the "
                                 "build; back to the main menu."});
    RunUntilHandedOver();
    EXPECT_FALSE(rig.loadingScreen);
    EXPECT_EQ(LoadedSceneNames(), std::vector<std::string>{"Menu"});
    // The target has moved from the missing scene to the menu, so the fallback runs as an ordinary
    // load through the loading screen.
    EXPECT_EQ(Live(rig.scenes).SceneToLoad(), "Menu");

    // Without a menu to go back to, the game stays where it was.
    log.Clear();
    engine::SceneManager::LoadScene("Orlith - Intro");
    Tick();
    // The menu is registered as Menu, so an entry named MainMenu cannot be loaded either and the
    // fallback fails too.
    Live(rig.scenes)._menu = lumora_tests::MakeSceneData("MainMenu");
    Live(rig.scenes).LoadOrlithGame();
    // The errors come in the order of the attempts: the game scene, then the menu. A missing menu
    // ends the chain instead of asking for the menu once more.
    EXPECT_EQ(
        log.Texts(LogLevel::Error),
        (std::vector<std::string>{
            "[ScenesManager] LoadOrlithGame: the scene Orlith - Lost is not in the build; back to the "
            "main menu.",
            "[ScenesManager] LoadMainMenu: the scene MainMenu is not in the build; the game stays where "
            "it is."}));
    // Ten plain frames, since no loading screen is expected whose end could be awaited; one that
    // appeared would show in the checks below.
    Frames(10);
    EXPECT_EQ(LoadedSceneNames(), std::vector<std::string>{"Orlith - Intro"});
    EXPECT_FALSE(rig.loadingScreen);

    // Nothing was left under way: a load that can be made is taken.
    log.Clear();
    Live(rig.scenes).LoadTutorial();
    RunUntilHandedOver();
    EXPECT_EQ(LoadedSceneNames(), std::vector<std::string>{"Tutorial"});
    // A failed load still counted as under way would have had this one refused with a warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

}  // namespace
