/*
 * Checks how scenes are loaded, replaced and unloaded, and how prefabs and assets are copied. The
 * fixture registers three scenes, each with one Probe on its root, and adds the "loaded" event to
 * the probes' shared journal, so one list shows how lifecycle hooks and events interleave. Load
 * and unload calls only queue work: a direct load happens at the start of the next frame, an
 * asynchronous one after Update over several frames, and an unload at the frame's end. The tests
 * therefore look at the state both before and after a Tick.
 */
#include <gtest/gtest.h>

#include "engine/testing.h"
#include "tests/engine/core/CoreRig.h"

namespace engine::testing {
namespace {

class SceneManagerTest : public RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The journal is static and shared by all probes, so entries of an earlier test have to
        // go.
        Probe::Journal().clear();
        for (const char* name : {"Menu", "Game", "Place"}) {
            SceneCatalog::Register(
                name, [name] { Entity::Create(std::string(name) + "Root").AddComponent<Probe>(); });
        }
        SceneManager::sceneLoaded().Add([](Scene s, LoadSceneMode m) {
            Probe::Journal().push_back("loaded " + s.name() + " " + ToString(m));
        });
    }
    std::vector<std::string> LoadedNames() {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < SceneManager::sceneCount(); ++i) {
            names.push_back(SceneManager::GetSceneAt(i).name());
        }
        return names;
    }
};

TEST_F(SceneManagerTest, DirectLoadHappensInTheNextFrameAndSingleReplacesAllButPersistent) {
    SceneManager::LoadScene("Menu");
    // The call has only queued the load; scenes change when the next frame begins.
    EXPECT_EQ(SceneManager::sceneCount(), 0u);
    Tick();
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Menu"});
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu");
    Entity& keeper = Entity::Create("Keeper");
    DontDestroyOnLoad(keeper);
    SceneManager::LoadScene("Place", LoadSceneMode::Additive);
    Tick();
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Menu", "Place"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Menu") << "an additive load keeps the active scene";
    // Leaves the journal to the single load alone. It takes the old scenes down in their loading
    // order before it builds the new one, and raises the event after OnEnable but before Start.
    // Since a direct load precedes Update, the new root gets its first Update in that same frame.
    Probe::Journal().clear();
    SceneManager::LoadScene("Game");
    Tick();
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Game"});
    EXPECT_EQ(Probe::Journal(),
              (std::vector<std::string>{"MenuRoot.OnDisable", "MenuRoot.OnDestroy", "PlaceRoot.OnDisable",
                                        "PlaceRoot.OnDestroy", "GameRoot.Awake", "GameRoot.OnEnable",
                                        "loaded Game Single", "GameRoot.Start", "GameRoot.Update"}));
    EXPECT_NE(Entity::Find("Keeper"), nullptr);
    EXPECT_EQ(Entity::Find("MenuRoot"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadRisesOverThreeFramesAndIsAwakeBeforeItReportsDone) {
    auto op = SceneManager::LoadSceneAsync("Game", LoadSceneMode::Additive);
    // A refused request returns null, so the test stops here instead of going on to use it.
    ASSERT_TRUE(op);
    bool awakeWhenDone = false;
    // Looks at the journal at the moment of completion: whoever listens to this event may rely on
    // the scene's objects being awake.
    op->completed.Add([&](AsyncOperation&) {
        awakeWhenDone = std::find(Probe::Journal().begin(), Probe::Journal().end(), "GameRoot.OnEnable") !=
                        Probe::Journal().end();
    });
    std::vector<float> progress;
    // Three frames raise the progress by 0.3 each up to 0.9; the fourth builds the scene and
    // reports 1.
    for (int i = 0; i < 4; ++i) {
        Tick();
        progress.push_back(op->progress());
    }
    EXPECT_FLOAT_EQ(progress[0], 0.3f);
    EXPECT_FLOAT_EQ(progress[1], 0.6f);
    EXPECT_FLOAT_EQ(progress[2], 0.9f);
    EXPECT_FLOAT_EQ(progress[3], 1.0f);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(awakeWhenDone);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Game") << "the first loaded scene becomes active";
}

TEST_F(SceneManagerTest, ARoutineAwaitsAnAsyncLoad) {
    class Loader : public Behaviour {};
    Loader& loader = Entity::Create("Loader").AddComponent<Loader>();
    DontDestroyOnLoad(loader.entity());
    long long doneAt = -1;
    loader.StartRoutine([](long long& at) -> Routine {
        // Resumes in the frame in which the load completes, which is frame 4, although loads
        // finish after the usual point where waiting routines go on.
        co_await *SceneManager::LoadSceneAsync("Place", LoadSceneMode::Additive);
        at = Time::frameCount();
    }(doneAt));
    // One frame more than needed, so a routine that resumed late would record 5 and fail.
    Frames(5);
    EXPECT_EQ(doneAt, 4);
}

TEST_F(SceneManagerTest, UnloadDestroysAtTheEndOfTheFrameAndHandsActiveToTheFirstRemaining) {
    LoadScene("Menu", nullptr);
    SceneCatalog::Register("Menu", [] { Entity::Create("MenuRoot"); });
    SceneManager::LoadScene("Menu");
    // Both requests are carried out in one frame in the order they were made. The other way round,
    // the single load would take "Place" away again.
    SceneManager::LoadScene("Place", LoadSceneMode::Additive);
    Tick();
    auto op = SceneManager::UnloadSceneAsync("Menu");
    ASSERT_TRUE(op);
    // Until the frame ends the operation is open and the scene still counts as loaded.
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(SceneManager::GetSceneByName("Menu").isLoaded());
    Tick();
    EXPECT_TRUE(op->isDone());
    EXPECT_FALSE(SceneManager::GetSceneByName("Menu").IsValid());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Place");
}

TEST_F(SceneManagerTest, ASceneUnloadedTwiceInAFrameGoesOnce) {
    LoadScene("Menu", [] { Entity::Create("MenuRoot").AddComponent<Probe>(); });
    SceneManager::LoadScene("Place", LoadSceneMode::Additive);
    Tick();
    int unloaded = 0;
    SceneManager::sceneUnloaded().Add([&](Scene) { ++unloaded; });
    Probe::Journal().clear();
    auto first = SceneManager::UnloadSceneAsync("Menu");
    // The scene is already on its way out, so this request returns null and logs an error instead
    // of queueing a second removal.
    auto second = SceneManager::UnloadSceneAsync("Menu");
    auto single = SceneManager::LoadSceneAsync("Game");
    // Set after the load was requested and still obeyed by it: the load finishes in the coming
    // frame.
    runtime().settings().asyncLoadFrames = 0;
    auto place = SceneManager::UnloadSceneAsync("Place");  // the single load gets there first
    Tick();
    EXPECT_EQ(second, nullptr);
    EXPECT_TRUE(first->isDone());
    EXPECT_TRUE(place->isDone());
    EXPECT_TRUE(single->isDone());
    // One event for each of the two scenes, even though an unload was also pending when the single
    // load removed them. Their operations still report done.
    EXPECT_EQ(unloaded, 2);
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Game"});
    // The old roots still get their Update because the asynchronous load comes after it. For the
    // same reason the new root has neither Start nor Update yet.
    EXPECT_EQ(Probe::Journal(),
              (std::vector<std::string>{"MenuRoot.Update", "PlaceRoot.Update", "MenuRoot.OnDisable",
                                        "MenuRoot.OnDestroy", "PlaceRoot.OnDisable", "PlaceRoot.OnDestroy",
                                        "GameRoot.Awake", "GameRoot.OnEnable", "loaded Game Single"}));
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"Scene 'Menu' can't be unloaded because it is not loaded."});
}

// Registers scenes from OnDestroy, in the middle of a replacement. With 64 of them, a catalogue
// kept in a growing array would have to move its entries, so the load must not hold on to one
// across the hooks.
class Registrar : public Behaviour {
  protected:
    void OnDestroy() override {
        for (int i = 0; i < 64; ++i) {
            SceneCatalog::Register("Extra " + std::to_string(i), nullptr);
        }
    }
};

TEST_F(SceneManagerTest, AHookMayRegisterScenesWhileASingleLoadReplacesItsScene) {
    LoadScene("Menu", [] { Entity::Create("Registrar").AddComponent<Registrar>(); });
    SceneManager::LoadScene("Game");
    Tick();
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Game"});
    // The index must still lead to the right entry after the catalogue has grown under the load.
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), SceneCatalog::BuildIndexOf("Game"));
}

TEST_F(SceneManagerTest, BadRequestsLogAnErrorAndChangeNothing) {
    LoadScene("Menu", [] { Entity::Create("MenuRoot"); });
    log.Clear();
    SceneManager::LoadScene("Nowhere");
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    // "Game" is registered but not loaded, so looking it up by name gives an invalid scene. That
    // is why the message shows an empty name.
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Game"), nullptr);
    Tick();
    EXPECT_EQ(LoadedNames(), std::vector<std::string>{"Menu"});
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{
                  "Scene 'Nowhere' couldn't be loaded because it is not in the scene catalogue.",
                  "Scene 'Nowhere' couldn't be loaded because it is not in the scene catalogue.",
                  "Scene '' can't be unloaded because it is not loaded."}));
}

TEST_F(SceneManagerTest, SetActiveSceneRefusesASceneThatIsNotLoaded) {
    LoadScene("Menu", [] {});
    // Kept beyond the scene's unloading, to show that an outdated handle is refused just like an
    // empty one.
    Scene menu = SceneManager::GetActiveScene();
    SceneManager::LoadScene("Game", LoadSceneMode::Additive);
    Tick();
    Scene game = SceneManager::GetSceneByName("Game");
    EXPECT_TRUE(SceneManager::SetActiveScene(game));
    EXPECT_EQ(SceneManager::GetActiveScene(), game);
    EXPECT_FALSE(SceneManager::SetActiveScene(Scene()));
    // Another scene is active by now, so removing this one leaves the active scene alone.
    SceneManager::UnloadSceneAsync("Menu");
    Tick();
    EXPECT_FALSE(SceneManager::SetActiveScene(menu));
    EXPECT_EQ(SceneManager::GetActiveScene(), game);
    EXPECT_EQ(Entity::Create("New").scene(), game) << "new roots go into the active scene";
}

TEST_F(SceneManagerTest, PrefabBuildsItsSubtreeThenWakesItInHierarchyOrder) {
    Prefab& card = Assets::Create<Prefab>("Card", [](Entity& root) {
        // The journal uses a probe's label in place of the entity's name when one is set.
        root.AddComponent<Probe>().label = "root";
        Entity& face = Entity::Create("Face", &root);
        face.AddComponent<Probe>().label = "face";
        // Runs inside the builder, on every Instantiate: components added there stay asleep until
        // the whole subtree stands. Parents then wake before children, each with Awake directly
        // followed by OnEnable.
        EXPECT_TRUE(Probe::Journal().empty());
    });
    Entity& holder = Entity::Create("Holder");
    holder.transform().SetPosition({10, 0, 0});
    Entity& a = Instantiate(card, &holder);
    EXPECT_EQ(a.name, "Card(Clone)");
    EXPECT_EQ(a.parent(), &holder);
    EXPECT_EQ(Probe::Journal(),
              (std::vector<std::string>{"root.Awake", "root.OnEnable", "face.Awake", "face.OnEnable"}));
    holder.SetActive(false);
    // Deactivating the holder has just disabled the first clone's probes. Their entries must go,
    // or the check inside the builder would fail on the second clone.
    Probe::Journal().clear();
    Instantiate(card, &holder);
    EXPECT_TRUE(Probe::Journal().empty()) << "nothing wakes under an inactive parent";
    EXPECT_EQ(Assets::Find<Prefab>("Card"), &card);
}

TEST_F(SceneManagerTest, InstantiatedAssetIsAnIndependentCopy) {
    struct Data : Asset {
        int value = 1;
    };
    Data& original = Assets::Create<Data>("Data");
    Data& copy = Instantiate(original);
    copy.value = 2;
    EXPECT_EQ(original.value, 1);
    EXPECT_EQ(copy.name, "Data(Clone)");
    EXPECT_NE(copy.InstanceId(), original.InstanceId());
    Ref<Data> ref(copy);
    // Takes effect when the frame ends, hence the Tick before the reference is tested. The
    // original is untouched and still found under its name, since the copy carries "(Clone)".
    Destroy(copy);
    Tick();
    EXPECT_FALSE(ref);
    EXPECT_EQ(Assets::Find<Data>("Data"), &original);
}

TEST_F(SceneManagerTest, PreferencesSurviveAReset) {
    PlayerPrefs::SetString("game_language", "fr");
    runtime().Reset();
    EXPECT_EQ(PlayerPrefs::GetString("game_language"), "fr");
    // Reset leaves preferences in place, so the test has to remove its key itself or later tests
    // would find it.
    PlayerPrefs::DeleteKey("game_language");
    PlayerPrefs::Save();
}

}  // namespace
}  // namespace engine::testing
