/*
 * Checks ScenesManager on its own terms: the dictionary it builds from its catalogue, the single
 * instance, the route of each load, the events it raises and the choice of the active scene. SetUp
 * only registers the scenes, so a test decides for itself when a manager comes to life, mostly
 * through Boot. Listen needs the manager that Boot leaves in the rig and must therefore come after
 * it. From then on events land as text in one journal, so that content and order can be compared
 * in one go.
 */
#include "game/core/ScenesManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/game/core/ScenesRig.h"

namespace {

using engine::Entity;
using engine::LoadSceneMode;
using engine::LogLevel;
using lumora_tests::Live;
using lumora_tests::LoadedSceneNames;
using lumora_tests::MakeSceneData;
using Record = ScenesManagerLoadingUpdatedEventArgs;

class ScenesManagerTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        lumora_tests::WritePackagedTargets();
        lumora_tests::RegisterScenes(rig);
    }
    void TearDown() override {
        lumora_tests::RemoveTestFiles();
        RuntimeTest::TearDown();
    }

    // The reference stays usable after later scene loads because the manager outlives the boot
    // scene.
    ScenesManager& Boot() {
        engine::SceneManager::LoadScene("Boot");
        Tick();
        return *rig.scenes;
    }

    // Journals the loading events as "<event> <progress> <main> <dependencies>".
    void Listen() {
        // Progress is printed with six decimals, so 0.3 reads as "progress 0.300000 - -" while
        // neither flag is set.
        const auto record = [this](const char* what) {
            return [this, what](engine::Object* sender, const Record& r) {
                EXPECT_EQ(sender, rig.scenes.Get());
                journal.push_back(std::string(what) + " " + std::to_string(r.Progress()) + " " +
                                  (r.MainSceneLoaded() ? "main" : "-") + " " +
                                  (r.DependenciesLoaded() ? "deps" : "-"));
                // Only the two loading events add a time; "scene loaded" does not, so the indices
                // of times and journal can differ.
                times.push_back(engine::Time::time());
            };
        };
        Live(rig.scenes).LoadingProgressed.Add(record("progress"));
        Live(rig.scenes).LoadingFinished.Add(record("finished"));
        Live(rig.scenes).OnSceneLoaded.Add([this] { journal.push_back("scene loaded"); });
    }

    lumora_tests::ScenesRig rig;
    std::vector<std::string> journal;
    std::vector<double> times;
};

TEST_F(ScenesManagerTest, TheCatalogueKnowsTheDependenciesOfItsEntriesAndTheFirstDuplicateWins) {
    engine::Ref<ScenesManager> manager;
    // The catalogue is filled in while the scene is being built, so that it is complete when the
    // manager reads it.
    LoadScene("Catalogue", [&] {
        Entity& e = Entity::Create("Scenes Manager");
        manager = &e.AddComponent<ScenesManager>();
        lumora_tests::ConfigureCatalogue(*manager);
        // Orlith - MainScene clashes with the entry already set by ConfigureCatalogue, and the
        // second Orlith - Book with the first one in this list. The null entry must be skipped
        // without a warning.
        Live(manager)._scenes = {MakeSceneData("Orlith - Book", {"Orlith - Bedroom"}),
                                 MakeSceneData("Orlith - MainScene", {"Orlith - Sink"}), nullptr,
                                 MakeSceneData("Orlith - Book", {"Orlith - Hand"})};
    });
    EXPECT_EQ(ScenesManager::Instance(), manager.Get());
    EXPECT_EQ(
        log.Texts(LogLevel::Warning),
        (std::vector<std::string>{"Scene Dictionary already contains an entry for scene Orlith - MainScene.",
                                  "Scene Dictionary already contains an entry for scene Orlith - Book."}));
    struct Case {
        const char* scene;
        std::vector<std::string> dependencies;
    };
    // Orlith - MainScene keeps its three places and not Orlith - Sink; Orlith - Book keeps Orlith
    // - Bedroom and not Orlith - Hand. Loading, Haunted - Intro and Orlith - Epilogue are
    // configured with dependencies, so an empty answer shows they are left out of the dictionary.
    // An unknown name gives an empty list as well.
    const Case cases[] = {
        {"Orlith - MainScene", lumora_tests::kOrlithPlaces},
        {"Orlith - Book", {"Orlith - Bedroom"}},
        // The loading screen, the Haunted intro and the epilogues are not entered.
        {"Loading", {}},
        {"Haunted - Intro", {}},
        {"Orlith - Epilogue", {}},
        {"Menu", {}},
        {"Nowhere", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Live(manager).GetSceneDependencies(c.scene), c.dependencies) << c.scene;
    }
    EXPECT_EQ(Live(manager).SceneToLoad(), "");
}

TEST_F(ScenesManagerTest, ASecondManagerRemovesItsComponentAndTheFirstKeepsWorking) {
    ScenesManager& first = Boot();
    engine::Ref<ScenesManager> second;
    LoadScene("Menu", [&] {
        Entity& e = Entity::Create("Menu Managers");
        ScenesManager& made = e.AddComponent<ScenesManager>();
        // Deliberately differs from the first manager's entry for the same scene, so a second
        // catalogue taking over would show in the dependencies below.
        made._orlithGame = MakeSceneData("Orlith - MainScene", {"Orlith - Sink"});
        second = &made;
    });
    EXPECT_FALSE(second);
    // Only the surplus component goes; the entity that carried it, with whatever else it may hold,
    // stays.
    EXPECT_NE(Entity::Find("Menu Managers"), nullptr);
    EXPECT_EQ(ScenesManager::Instance(), &first);
    EXPECT_EQ(first.GetSceneDependencies("Orlith - MainScene"), lumora_tests::kOrlithPlaces);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(ScenesManagerTest, EveryCatalogueLoadGoesThroughTheLoadingScreenAndEpiloguesLoadDirectly) {
    ScenesManager& manager = Boot();
    Listen();
    struct Case {
        // A pointer to the member function lets one loop run all the catalogue loads in the same
        // way.
        void (ScenesManager::*load)();
        const char* target;
        bool throughLoadingScreen;
        // Loaded at the end, in load order.
        std::vector<std::string> loaded;
    };
    const Case cases[] = {
        {&ScenesManager::LoadTutorial, "Tutorial", true, {"Tutorial"}},
        {&ScenesManager::LoadOrlithIntro, "Orlith - Intro", true, {"Orlith - Intro"}},
        {&ScenesManager::LoadOrlithGame,
         "Orlith - MainScene",
         true,
         {"Orlith - MainScene", "Orlith - Mirror", "Orlith - Clock", "Orlith - Book"}},
        // The Haunted intro is not entered in the catalogue: its configured dependency stays out.
        {&ScenesManager::LoadHauntedIntro, "Haunted - Intro", true, {"Haunted - Intro"}},
        {&ScenesManager::LoadHauntedMansion, "Haunted - MainScene", true, {"Haunted - MainScene"}},
        {&ScenesManager::LoadMainMenu, "Menu", true, {"Menu"}},
        // No loading screen, no loading events, no dependencies.
        {&ScenesManager::LoadOrlithEpilogue, "Orlith - Epilogue", false, {"Orlith - Epilogue"}},
        {&ScenesManager::LoadHauntedEpilogue, "Haunted - Epilogue", false, {"Haunted - Epilogue"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        journal.clear();
        (manager.*c.load)();
        // Set within the call, for the epilogues too, although they skip the loading screen.
        EXPECT_EQ(manager.SceneToLoad(), c.target);
        Tick();
        // After one frame the old scenes are gone and a single scene is loaded: the loading
        // screen, or the epilogue itself.
        EXPECT_EQ(LoadedSceneNames(),
                  std::vector<std::string>{c.throughLoadingScreen ? "Loading" : c.target});
        // For an epilogue the reference is empty, since the loading screen of the case before has
        // gone, so the loop does not run at all.
        for (int frame = 0; frame < 200 && rig.loadingScreen; ++frame) {
            Tick();
        }
        EXPECT_FALSE(rig.loadingScreen) << "the loading screen has unloaded itself";
        EXPECT_EQ(LoadedSceneNames(), c.loaded);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), c.target);
        // One notice for each catalogue load, however many scenes it takes: the Orlith game loads
        // five, counting the loading screen.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "scene loaded"), 1);
        if (c.throughLoadingScreen) {
            // The main scene finishes once, and the dependencies' finish closes the journal even
            // for scenes that have none.
            EXPECT_EQ(std::count(journal.begin(), journal.end(), "finished 1.000000 main -"), 1);
            EXPECT_EQ(journal.back(), "finished 1.000000 - deps");
        } else {
            EXPECT_EQ(journal, std::vector<std::string>{"scene loaded"});
        }
    }
    // Each case replaced the loaded scenes, so the managers made in the boot scene are still here
    // only because they are kept across loads.
    EXPECT_TRUE(rig.scenes) << "persistent";
    EXPECT_TRUE(rig.game) << "persistent";
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(ScenesManagerTest, EachDirectLoadRaisesOnSceneLoadedOnceAtTheNextNotification) {
    ScenesManager& manager = Boot();
    Listen();
    // Two requests are made before a frame runs, so two notices must follow; merging them into one
    // would lose a load.
    manager.LoadScene("Orlith - Mirror", LoadSceneMode::Additive);
    manager.LoadScene("Orlith - Clock", LoadSceneMode::Additive);
    EXPECT_TRUE(journal.empty()) << "nothing before the load happens";
    Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"scene loaded", "scene loaded"}));
    manager.LoadScene("Orlith - Book", LoadSceneMode::Additive);
    // The second frame would reveal a notice that repeats itself after its load is done.
    Frames(2);
    EXPECT_EQ(journal.size(), 3u);

    // A scene the engine refuses never raises it, not even at a later load.
    manager.LoadScene("Nowhere", LoadSceneMode::Additive);
    Tick();
    // This load goes to the engine directly, not through the manager. A notice still waiting from
    // the refused load would be set off by it.
    engine::SceneManager::LoadScene("Menu", LoadSceneMode::Additive);
    Tick();
    EXPECT_EQ(journal.size(), 3u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "the engine's own refusal";
}

TEST_F(ScenesManagerTest, MainSceneAndDependencyLoadsReportProgressOnSeparateRecords) {
    ScenesManager& manager = Boot();
    std::vector<const Record*> records;
    const auto keep = [&](engine::Object*, const Record& r) {
        // An address is noted only when it differs from the last one, so two entries mean the
        // events moved from one record to another exactly once.
        if (records.empty() || records.back() != &r) {
            records.push_back(&r);
        }
    };
    manager.LoadingProgressed.Add(keep);
    Listen();
    manager.LoadSceneAsync("Orlith - Mirror", LoadSceneMode::Additive);
    EXPECT_EQ(journal, std::vector<std::string>{"progress 0.000000 - -"}) << "at once";
    // The first 0 came within the call. Three frames then bring 0.3, 0.6 and 0.9, and the fourth
    // brings both the final progress and the finish event.
    Frames(4);
    EXPECT_EQ(journal, (std::vector<std::string>{"progress 0.000000 - -", "progress 0.300000 - -",
                                                 "progress 0.600000 - -", "progress 0.900000 - -",
                                                 "progress 1.000000 main -", "finished 1.000000 main -"}));
    EXPECT_TRUE(manager.IsSceneLoaded("Orlith - Mirror"));

    journal.clear();
    // Asks for the second half of a load directly, for a scene configured without dependencies.
    manager.LoadSceneDependencies("Haunted - MainScene");
    EXPECT_EQ(journal, std::vector<std::string>{"progress 1.000000 - deps"})
        << "no dependencies: done at once";
    const double start = engine::Time::time();
    // Stops one frame short of the full second to show that the finish does not come early; the
    // next Tick completes the wait.
    Advance(1.0 - kFrame);
    EXPECT_EQ(journal.size(), 1u);
    Tick();
    EXPECT_EQ(journal.back(), "finished 1.000000 - deps");
    EXPECT_DOUBLE_EQ(times.back() - start, 1.0);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_NE(records[0], records[1]);
}

TEST_F(ScenesManagerTest, OnlyALoadedSceneBecomesActive) {
    ScenesManager& manager = Boot();
    manager.LoadScene("Orlith - Mirror", LoadSceneMode::Additive);
    Tick();
    const engine::Scene boot = engine::SceneManager::GetSceneByName("Boot");
    const engine::Scene mirror = engine::SceneManager::GetSceneByName("Orlith - Mirror");
    EXPECT_TRUE(manager.IsSceneLoaded(boot));
    EXPECT_TRUE(manager.IsSceneLoaded("Orlith - Mirror"));
    EXPECT_FALSE(manager.IsSceneLoaded("Orlith - Clock"));
    // A default-made handle refers to no scene and must count as not loaded.
    EXPECT_FALSE(manager.IsSceneLoaded(engine::Scene()));

    // Orlith - Clock is registered but not loaded, so the request leaves the boot scene active.
    manager.SetActiveScene("Orlith - Clock");
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), boot);
    manager.SetActiveScene(mirror);
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), mirror);
    manager.SetActiveScene("Boot");
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), boot);

    engine::SceneManager::UnloadSceneAsync(mirror);
    Tick();
    // The handle was taken while the scene was loaded; the answer must follow the scene's present
    // state.
    EXPECT_FALSE(manager.IsSceneLoaded(mirror)) << "a handle of an unloaded scene";
    manager.SetActiveScene(mirror);
    EXPECT_EQ(engine::SceneManager::GetActiveScene(), boot);
    // The refused requests above are ignored silently, with neither a warning nor an error.
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
