/*
 * Checks the runtime's frame loop, its Reset and the fixture's own helpers. Systems and behaviours
 * write the name of the phase that called them into one shared list, which the fixture empties
 * before each test, so the order of phases can be compared as a whole. Namespace-level statics
 * with reset callbacks show that Reset restores them and that it renews the services first. The
 * last fixture counts its set-ups to show that ForEachCase gives each case a clean start.
 */
#include <gtest/gtest.h>

#include "engine/testing.h"

namespace engine::testing {
namespace {

// A function-local static, shared by the free Note and all the classes below. It outlives each
// test, so what one test leaves in it would reach the next without a clear.
std::vector<std::string>& Phases() {
    static std::vector<std::string> phases;
    return phases;
}
void Note(const std::string& what) {
    Phases().push_back(what);
}

class PhaseSystem : public RuntimeSystem {
  public:
    void FixedStep() override { Note("physics"); }
    void ProcessInput() override { Note("input"); }
    void Animate(double) override { Note("animation"); }
    void Draw() override { Note("drawing"); }
};

class PhaseProbe : public Behaviour {
  protected:
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
};

class Loaded : public Behaviour {
  protected:
    void Awake() override { Note("direct load"); }
};

class Doomed : public Behaviour {
  protected:
    void OnDestroy() override { Note("destruction"); }
};

class RuntimeFrameTest : public RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        Phases().clear();
    }
};

TEST_F(RuntimeFrameTest, AFrameRunsItsElevenPhasesInOrder) {
    // One fixed step per frame, so the FixedUpdate group appears exactly once in the list.
    Time::SetFixedDeltaTime(kFrame);
    // Lets the asynchronous load finish in the first frame after the request, so that it falls
    // into the one frame under test.
    runtime().settings().asyncLoadFrames = 0;
    runtime().System<PhaseSystem>();
    Entity& host = Entity::Create("Host");
    DontDestroyOnLoad(host);
    PhaseProbe& probe = host.AddComponent<PhaseProbe>();
    Entity::Create("Doomed").AddComponent<Doomed>();
    Tick();

    SceneCatalog::Register("Level", [] { Entity::Create("Loaded").AddComponent<Loaded>(); });
    // A scene without a builder has no behaviour that could write a note, so its load is seen
    // through the event below.
    SceneCatalog::Register("Extra", nullptr);
    SceneManager::LoadScene("Level", LoadSceneMode::Additive);
    SceneManager::LoadSceneAsync("Extra", LoadSceneMode::Additive);
    SceneManager::sceneLoaded().Add([](Scene scene, LoadSceneMode) {
        // The direct load of "Level" raises the event too; without this check it would add an
        // entry of its own.
        if (scene.name() == "Extra") {
            Note("async load");
        }
    });
    probe.StartRoutine([]() -> Routine {
        co_await NextFixedStep();
        Note("fixed-step routine");
    }());
    probe.StartRoutine([]() -> Routine {
        co_await NextFrame();
        Note("next-frame routine");
    }());
    probe.StartRoutine([]() -> Routine {
        // One frame's length, so this wait is due in the same frame as the plain next-frame wait.
        co_await WaitForSeconds(kFrame);
        Note("seconds routine");
    }());
    probe.StartRoutine([]() -> Routine {
        co_await EndOfFrame();
        Note("end-of-frame routine");
    }());
    probe.Invoke("delayed", 0, [] { Note("delayed call"); });
    // Only marks the entity; its OnDestroy runs as the last phase of the next Tick.
    Destroy(Entity::Find("Doomed"));
    // Drops what the first Tick wrote, leaving the list to hold one frame.
    Phases().clear();
    Tick();
    EXPECT_EQ(Phases(),
              (std::vector<std::string>{"direct load",                                            // 1
                                        "FixedUpdate", "fixed-step routine", "physics",           // 2
                                        "input",                                                  // 3
                                        "Update",                                                 // 4
                                        "next-frame routine", "seconds routine", "delayed call",  // 5
                                        "async load",                                             // 6
                                        "LateUpdate",                                             // 7
                                        "animation",                                              // 8
                                        "drawing",                                                // 9
                                        "end-of-frame routine",                                   // 10
                                        "destruction"}));                                         // 11
}

struct CountingSystem : RuntimeSystem {
    int calls = 0;
    void ProcessInput() override { ++calls; }
};
struct EarlySystem : CountingSystem {};
struct LateSystem : CountingSystem {
    int Order() const override { return 100; }
    void ProcessInput() override {
        CountingSystem::ProcessInput();
        // Asks for the system while the input phase is running over the systems. The first call
        // creates it, later ones return the same object: its count of 1 after the second Tick
        // would be 0 if a new one were made each time.
        Runtime::Instance().System<EarlySystem>();
    }
};

TEST_F(RuntimeFrameTest, ASystemMadeDuringAPhaseJoinsFromTheNextOne) {
    LateSystem& late = runtime().System<LateSystem>();
    Tick();
    EXPECT_EQ(late.calls, 1);
    EXPECT_EQ(runtime().System<EarlySystem>().calls, 0);
    Tick();
    EXPECT_EQ(late.calls, 2);
    EXPECT_EQ(runtime().System<EarlySystem>().calls, 1);
}

TEST_F(RuntimeFrameTest, AdvanceNeedsAPositiveStep) {
    // Steps of zero would never add up to one second, so the request is refused before any frame
    // runs.
    Advance(1, 0);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"Runtime.Advance needs a positive step, not 0."});
}

ResettableStatic<int> remembered{5};
// Never set back, so a test compares it with the value it had before.
int resets = 0;
// Registers its callback when the program's statics are initialised, so it runs on resets in other
// tests of this program as well.
StaticReset countResets([] { ++resets; });
// What a static's reset sees of the services: they are already fresh when it runs.
bool cameraGrantedDuringReset = false;
StaticReset readServices([] {
    cameraGrantedDuringReset = Services::permission().HasUserAuthorizedPermission(Permission::Camera);
});

TEST_F(RuntimeFrameTest, ResetDestroysEverythingAndReturnsEveryStaticToItsStart) {
    // One Doomed lives in a scene and another on a persistent entity. Two "destruction" entries
    // therefore prove that Reset spares neither.
    LoadScene("Level", [] { Entity::Create("InLevel").AddComponent<Doomed>(); });
    Entity& keeper = Entity::Create("Keeper");
    keeper.AddComponent<Doomed>();
    DontDestroyOnLoad(keeper);
    // A weak view of the entity: it turns false once the entity is destroyed, so it can be tested
    // where a plain reference could not.
    Ref<Entity> keeperRef(keeper);
    Assets::Create<Prefab>("Card");
    runtime().System<PhaseSystem>();
    Time::SetFixedDeltaTime(0.5);
    *remembered = 9;
    const int resetsBefore = resets;
    Phases().clear();

    runtime().Reset();
    EXPECT_EQ(Phases(), (std::vector<std::string>{"destruction", "destruction"}));
    EXPECT_FALSE(keeperRef);
    EXPECT_EQ(Assets::Find("Card"), nullptr);
    EXPECT_EQ(runtime().FindSystem<PhaseSystem>(), nullptr);
    EXPECT_EQ(SceneCatalog::Count(), 0u);
    EXPECT_EQ(SceneManager::sceneCount(), 0u);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.02);
    EXPECT_EQ(*remembered, 5);
    // One Reset runs each callback exactly once.
    EXPECT_EQ(resets, resetsBefore + 1);
}

TEST_F(RuntimeFrameTest, ResetStartsTheServicesAfreshBeforeTheStaticsThatReadThem) {
    Services::testPermission()->Grant(Permission::Camera);
    ASSERT_TRUE(Services::permission().HasUserAuthorizedPermission(Permission::Camera));
    // Starts from the wrong answer, so false at the end can only come from the callback having run
    // and read the fresh service.
    cameraGrantedDuringReset = true;
    runtime().Reset();
    EXPECT_FALSE(Services::permission().HasUserAuthorizedPermission(Permission::Camera));
    EXPECT_FALSE(cameraGrantedDuringReset) << "a static's reset ran before the services were started afresh";
}

class CountingSetUp : public RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        ++setUps;
    }
    // Belongs to the fixture object, which the test framework makes anew for each test. It grows
    // past 1 only because ForEachCase sets the same object up again between cases, not before the
    // first.
    int setUps = 0;
};

TEST_F(CountingSetUp, EachCaseStartsOnAFreshFixture) {
    struct Case {
        const char* name;
    };
    std::vector<std::string> seen;
    ForEachCase({Case{"first"}, Case{"second"}, Case{"third"}}, [&](const Case& c) {
        seen.push_back(std::string(c.name) + (Entity::Find("Left") == nullptr ? " fresh" : " stale") +
                       " after " + std::to_string(setUps) + " set-ups");
        // Left behind on purpose: the next case would report "stale" if the entity were still
        // there.
        Entity::Create("Left");
        Tick();
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"first fresh after 1 set-ups", "second fresh after 2 set-ups",
                                              "third fresh after 3 set-ups"}));
    // The label comes from a name member if there is one, else from the printed value. A type with
    // neither gets its position counted from one, so index 1 reads "case 2".
    EXPECT_EQ(CaseTrace(Case{"named"}, 0), "named");
    EXPECT_EQ(CaseTrace(true, 0), "true");
    EXPECT_EQ(CaseTrace(std::vector<int>{}, 1), "case 2");
}

}  // namespace
}  // namespace engine::testing
