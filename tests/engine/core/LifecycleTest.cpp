/*
 * Records the hooks that probes receive and compares the whole sequence with the expected one, for
 * waking, starting, updating, disabling and destroying. The tests act on entities, let frames pass
 * and then take the journal, which empties it for the next step. Together they fix the main rules:
 * Awake and OnEnable come as a pair per component, starts come before updates in a frame, walks
 * follow the hierarchy, and deferred destruction ends the frame. Further tests destroy objects,
 * throw or request scenes from inside hooks.
 */
#include <gtest/gtest.h>

#include "engine/testing.h"
#include "tests/engine/core/CoreRig.h"

namespace engine::testing {
namespace {

using Journal = std::vector<std::string>;

class LifecycleTest : public RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The journal is static and outlives a test, so entries left by the previous one must go.
        Probe::Journal().clear();
    }
    // Returns the entries and empties the journal in one step, so each check sees only the hooks
    // since the last Take. Calling it without using the result discards setup noise.
    Journal Take() { return std::exchange(Probe::Journal(), {}); }
};

TEST_F(LifecycleTest, ConstructionWakesPerComponentInHierarchyOrderAfterTheRecipe) {
    SceneCatalog::Register("Level", [] {
        Entity& a = Entity::Create("A");
        a.AddComponent<Probe>().label = "A1";
        Entity& b = Entity::Create("B");
        b.AddComponent<Probe>();
        Entity& child = Entity::Create("A.child", &a);
        child.AddComponent<Probe>();
        a.AddComponent<Probe>().label = "A2";
        // Nothing wakes while the recipe runs.
        EXPECT_TRUE(Probe::Journal().empty());
    });
    SceneManager::LoadScene("Level");
    EXPECT_TRUE(Take().empty()) << "a direct load waits for the next frame";
    Tick();
    // A2 was added last but wakes before A.child and B, because the order is that of the hierarchy
    // and, within an entity, of its components. Awake and OnEnable run in pairs, while the starts
    // all finish before the first update.
    EXPECT_EQ(Take(),
              (Journal{"A1.Awake", "A1.OnEnable", "A2.Awake", "A2.OnEnable", "A.child.Awake",
                       "A.child.OnEnable", "B.Awake", "B.OnEnable", "A1.Start", "A2.Start", "A.child.Start",
                       "B.Start", "A1.Update", "A2.Update", "A.child.Update", "B.Update"}));
}

TEST_F(LifecycleTest, ComponentAddedAtRunTimeWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    Entity& e = Entity::Create("E");
    e.AddComponent<Probe>();
    // Outside a construction AddComponent wakes the component before it returns; only Start waits
    // for the next frame.
    EXPECT_EQ(Take(), (Journal{"E.Awake", "E.OnEnable"}));
    Tick();
    EXPECT_EQ(Take(), (Journal{"E.Start", "E.Update"}));
    Tick();
    EXPECT_EQ(Take(), (Journal{"E.Update"}));
}

// Adds a probe to a new entity from its first Update.
class Spawner : public Behaviour {
  protected:
    void Update() override {
        if (!spawned_) {
            // Set before the spawn so that later frames add nothing more.
            spawned_ = true;
            Entity::Create("Spawned").AddComponent<Probe>();
        }
    }

  private:
    bool spawned_ = false;
};

TEST_F(LifecycleTest, ABehaviourWokenDuringUpdateJoinsFromTheNextFrame) {
    Entity::Create("Spawner").AddComponent<Spawner>();
    Entity::Create("After").AddComponent<Probe>();
    Take();
    Tick();
    // Spawner was created first, so it updates before After. The new probe wakes inside that
    // update, in the middle of the frame.
    EXPECT_EQ(Take(), (Journal{"After.Start", "Spawned.Awake", "Spawned.OnEnable", "After.Update"}))
        << "woken during the walk, it neither starts nor updates in this frame";
    Tick();
    // Spawned gets its Start ahead of the updates of this frame, then updates last, as the newest.
    EXPECT_EQ(Take(), (Journal{"Spawned.Start", "After.Update", "Spawned.Update"}));
}

TEST_F(LifecycleTest, DisabledBehaviourAwakesButNeverEnablesOrStarts) {
    Entity& e = Entity::Create("E");
    e.SetActive(false);
    Probe& p = e.AddComponent<Probe>();
    EXPECT_TRUE(Take().empty()) << "nothing wakes on an inactive entity";
    p.SetEnabled(false);
    e.SetActive(true);
    // Awake depends on the entity being active, OnEnable on the component being enabled as well.
    EXPECT_EQ(Take(), (Journal{"E.Awake"}));
    Frames(2);
    EXPECT_TRUE(Take().empty());
    p.SetEnabled(true);
    // Awake is not repeated: it runs once, and enabling later brings only OnEnable, then Start in
    // the next frame.
    EXPECT_EQ(Take(), (Journal{"E.OnEnable"}));
    Tick();
    EXPECT_EQ(Take(), (Journal{"E.Start", "E.Update"}));
}

TEST_F(LifecycleTest, ActivationWalksTheSubtreeOwnComponentsFirst) {
    Entity& root = Entity::Create("Root");
    Entity& child = Entity::Create("Child", &root);
    Entity& grandchild = Entity::Create("Grandchild", &child);
    Entity& inactive = Entity::Create("Inactive", &root);
    // Switched off itself, so it takes no part when Root is toggled, and its probe has not woken
    // yet.
    inactive.SetActive(false);
    for (Entity* e : {&root, &child, &grandchild, &inactive}) {
        e->AddComponent<Probe>();
    }
    Take();
    root.SetActive(false);
    EXPECT_EQ(Take(), (Journal{"Root.OnDisable", "Child.OnDisable", "Grandchild.OnDisable"}));
    EXPECT_FALSE(grandchild.activeInHierarchy());
    // Switching off a parent changes the state in the hierarchy, not the child's own flag. That
    // flag is what lets Root's activation bring the child back.
    EXPECT_TRUE(grandchild.activeSelf());
    root.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"Root.OnEnable", "Child.OnEnable", "Grandchild.OnEnable"}));
    // The first activation of this entity, hence the late Awake before OnEnable.
    inactive.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"Inactive.Awake", "Inactive.OnEnable"}));
}

// What goes with a doomed entity reads as marked from the moment it is doomed: its components, its
// children and theirs, but nothing around it.
TEST_F(LifecycleTest, EverythingThatGoesWithADoomedEntityReadsAsMarked) {
    Entity& doomed = Entity::Create("Doomed");
    Probe& own = doomed.AddComponent<Probe>();
    Entity& child = Entity::Create("Doomed.child", &doomed);
    Probe& childs = child.AddComponent<Probe>();
    Entity& other = Entity::Create("Other");
    Probe& others = other.AddComponent<Probe>();
    // The casts give the braced list a single element type, which a range-based for needs. The
    // transform is included because it is a component that nobody added by hand.
    for (const Object* o : {static_cast<const Object*>(&doomed), static_cast<const Object*>(&own),
                            static_cast<const Object*>(&child), static_cast<const Object*>(&childs),
                            static_cast<const Object*>(&doomed.transform())}) {
        EXPECT_FALSE(o->IsMarkedForDestroy()) << o->ToString();
    }
    // Only marks here: no frame passes in this test, so the pointers can still be read below.
    Destroy(doomed);
    for (const Object* o : {static_cast<const Object*>(&doomed), static_cast<const Object*>(&own),
                            static_cast<const Object*>(&child), static_cast<const Object*>(&childs),
                            static_cast<const Object*>(&doomed.transform())}) {
        EXPECT_TRUE(o->IsMarkedForDestroy()) << o->ToString();
    }
    EXPECT_FALSE(other.IsMarkedForDestroy());
    EXPECT_FALSE(others.IsMarkedForDestroy());
}

TEST_F(LifecycleTest, DestructionIsDeferredToTheEndOfTheFrameAndEmptiesEveryRef) {
    Entity& parent = Entity::Create("Parent");
    Entity& child = Entity::Create("Child", &parent);
    Probe& parentProbe = parent.AddComponent<Probe>();
    child.AddComponent<Probe>();
    Ref<Entity> childRef(child);
    Ref<Probe> probeRef(parentProbe);
    // Lets the probes start, so the journal below shows an ordinary last frame without Start
    // entries.
    Tick();
    Take();

    Destroy(parent);
    EXPECT_TRUE(childRef) << "still alive and usable until the frame ends";
    EXPECT_TRUE(parent.IsMarkedForDestroy());
    Tick();
    // Doomed objects still get their last Update. Then the whole subtree is disabled before the
    // first OnDestroy runs, parent before child in both passes.
    EXPECT_EQ(Take(), (Journal{"Parent.Update", "Child.Update", "Parent.OnDisable", "Child.OnDisable",
                               "Parent.OnDestroy", "Child.OnDestroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(childRef == nullptr);
    EXPECT_EQ(probeRef.Get(), nullptr);
    EXPECT_EQ(Entity::Find("Child"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestructionWaitsItsGameTime) {
    Entity& e = Entity::Create("E");
    Ref<Entity> ref(e);
    Destroy(e, 0.5);
    Advance(0.25);
    EXPECT_TRUE(ref);
    // 0.25 + 0.25 is exactly 0.5, and reaching the delay is enough; it need not be exceeded.
    Advance(0.25);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsEntity) {
    Entity& e = Entity::Create("E");
    Probe& p = e.AddComponent<Probe>();
    Ref<Probe> ref(p);
    Tick();
    Take();
    Destroy(p);
    Tick();
    EXPECT_EQ(Take(), (Journal{"E.Update", "E.OnDisable", "E.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(e.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(e.components().size(), 1u) << "the transform stays";
}

TEST_F(LifecycleTest, OnDestroyRunsOnlyIfAwakeRan) {
    Entity& e = Entity::Create("E");
    e.SetActive(false);
    e.AddComponent<Probe>();
    // The probe sits on an inactive entity and never woke, so destroying it calls neither
    // OnDisable nor OnDestroy.
    Destroy(e);
    Tick();
    EXPECT_TRUE(Take().empty());
}

class Thrower : public Behaviour {
  protected:
    void Update() override { throw std::invalid_argument("bad value"); }
};

TEST_F(LifecycleTest, AnExceptionEscapingAHookIsLoggedAndTheFrameGoesOn) {
    Entity& e = Entity::Create("Broken");
    e.AddComponent<Thrower>();
    Entity::Create("After").AddComponent<Probe>();
    Take();
    Tick();
    // The probe on the next entity is still updated, though Broken threw earlier in the same walk.
    EXPECT_EQ(Take(), (Journal{"After.Start", "After.Update"}));
    // The entry names the exception type, its message, the hook, the entity and the component
    // class.
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{"std::invalid_argument: bad value (in Update of Broken (Thrower))"});
}

class Follower : public Behaviour {
  public:
    Ref<Entity> target;

  protected:
    // Going through an empty Ref with the arrow throws, and the guard around hooks turns that into
    // a log entry.
    void Update() override { target->SetActive(false); }
};

TEST_F(LifecycleTest, ReachingThroughAnEmptyRefIsLoggedNotACrash) {
    Entity& target = Entity::Create("Target");
    Follower& follower = Entity::Create("Follower").AddComponent<Follower>();
    follower.target = target;
    // Emptied before the first frame, so the follower's Update meets a reference that was set once
    // and has since lost its object.
    DestroyImmediate(&target);
    Tick();
    EXPECT_EQ(log.Texts(LogLevel::Error),
              std::vector<std::string>{
                  "engine::MissingReferenceError: The object of this reference has been destroyed "
                  "or was never set. (in Update of Follower (Follower))"});
}

TEST_F(LifecycleTest, QueriesFollowHierarchyOrder) {
    Entity& root = Entity::Create("Root");
    Entity& a = Entity::Create("A", &root);
    Entity& a1 = Entity::Create("A1", &a);
    Entity& b = Entity::Create("B", &root);
    // Added in an order unlike the hierarchy's, so that a query returning creation order would
    // fail.
    for (Entity* e : {&b, &a1, &a}) {
        e->AddComponent<Probe>().label = e->name;
    }
    b.SetActive(false);
    auto labels = [](const std::vector<Probe*>& probes) {
        std::vector<std::string> out;
        for (auto* p : probes) {
            out.push_back(p->label);
        }
        return out;
    };
    EXPECT_EQ(labels(root.GetComponentsInChildren<Probe>()), (std::vector<std::string>{"A", "A1"}));
    // The argument true includes inactive entities, which is why B shows up after A's subtree.
    EXPECT_EQ(labels(root.GetComponentsInChildren<Probe>(true)), (std::vector<std::string>{"A", "A1", "B"}));
    EXPECT_EQ(a1.GetComponentInParent<Probe>(), a1.GetComponent<Probe>()) << "the entity itself first";
    EXPECT_EQ(labels(FindObjectsOfType<Probe>()), (std::vector<std::string>{"A", "A1"}));
    // A path with slashes is followed from the root down, one name at a time.
    EXPECT_EQ(Entity::Find("Root/A/A1"), &a1);
    EXPECT_EQ(Entity::Find("B"), nullptr) << "Find sees active entities only";
}

// Destroys its own entity at once from the hook it is given.
class SelfDestroyer : public Behaviour {
  public:
    // The text must equal the name of one of the hooks below; anything else never matches and
    // destroys nothing.
    explicit SelfDestroyer(std::string hook) : hook_(std::move(hook)) {}

  protected:
    void Awake() override { At("Awake"); }
    void OnEnable() override { At("OnEnable"); }
    void Start() override { At("Start"); }
    void Update() override { At("Update"); }
    void OnDisable() override { At("OnDisable"); }

  private:
    void At(const char* hook) {
        if (hook_ == hook) {
            // Nothing here may touch the object after this call, since the entity takes this
            // component with it.
            DestroyImmediate(&entity());
        }
    }
    std::string hook_;
};

struct SelfDestroyCase {
    const char* name;
    const char* hook;
    // Makes "E" with a SelfDestroyer and a child "Child" with a Probe, then sets the hook off.
    std::function<void(const char* hook)> run;
    Journal journal;
};

TEST_F(LifecycleTest, AHookThatDestroysItsOwnEntityAtOnceEndsTheWalkSafely) {
    const auto runtimeAdd = [this](const char* hook) {
        Entity& e = Entity::Create("E");
        Entity::Create("Child", &e).AddComponent<Probe>();
        // Comes last because the entity may be gone when AddComponent returns: neither e nor the
        // returned component may be used afterwards.
        e.AddComponent<SelfDestroyer>(hook);
    };
    const auto activation = [this](const char* hook) {
        Entity& e = Entity::Create("E");
        // Switched off first, so that neither the child nor the destroyer wakes until
        // SetActive(true).
        e.SetActive(false);
        Entity::Create("Child", &e).AddComponent<Probe>();
        e.AddComponent<SelfDestroyer>(hook);
        e.SetActive(true);
    };
    const auto construction = [this](const char* hook) {
        LoadScene("Level", [hook] {
            Entity& e = Entity::Create("E");
            e.AddComponent<SelfDestroyer>(hook);
            // Can safely follow the destroyer, unlike in runtimeAdd, since nothing wakes before
            // the recipe ends. Other shows that the walk goes on past the destroyed entity.
            Entity::Create("Child", &e).AddComponent<Probe>();
            Entity::Create("Other").AddComponent<Probe>();
        });
    };
    const auto deactivation = [this](const char* hook) {
        Entity& e = Entity::Create("E");
        Entity::Create("Child", &e).AddComponent<Probe>();
        e.AddComponent<SelfDestroyer>(hook);
        // Drops the child's waking, so the journal holds only what the deactivation causes.
        Take();
        e.SetActive(false);
    };
    const auto componentDestroyed = [this](const char* hook) {
        Entity& e = Entity::Create("E");
        Entity::Create("Child", &e).AddComponent<Probe>();
        SelfDestroyer& s = e.AddComponent<SelfDestroyer>(hook);
        Take();
        // Aims at the component alone, but its OnDisable takes down the entity, so the child goes
        // too.
        DestroyImmediate(&s);
    };
    const auto frame = [this](const char* hook) {
        Entity& e = Entity::Create("E");
        e.AddComponent<SelfDestroyer>(hook);
        Entity::Create("Child", &e).AddComponent<Probe>();
        Take();
        Tick();
    };
    // A child that never woke leaves no trace: on activation E dies before the walk reaches it. In
    // the Start case the destroyer starts first, so the child has no Start; in the Update case the
    // starts are already over, so Child.Start appears but no update. Where the child had woken, it
    // gets OnDisable and OnDestroy in that order.
    const SelfDestroyCase cases[] = {
        {"Awake when added",
         "Awake",
         runtimeAdd,
         {"Child.Awake", "Child.OnEnable", "Child.OnDisable", "Child.OnDestroy"}},
        {"OnEnable on activation", "OnEnable", activation, {}},
        {"Awake at the end of a construction",
         "Awake",
         construction,
         {"Other.Awake", "Other.OnEnable", "Other.Start", "Other.Update"}},
        {"OnDisable on deactivation", "OnDisable", deactivation, {"Child.OnDisable", "Child.OnDestroy"}},
        {"OnDisable of a destroyed component",
         "OnDisable",
         componentDestroyed,
         {"Child.OnDisable", "Child.OnDestroy"}},
        {"Start", "Start", frame, {"Child.OnDisable", "Child.OnDestroy"}},
        {"Update", "Update", frame, {"Child.Start", "Child.OnDisable", "Child.OnDestroy"}},
    };
    for (const SelfDestroyCase& c : cases) {
        SCOPED_TRACE(c.name);
        runtime().Reset();
        // Taken after the reset, because tearing down the previous case can run hooks that write
        // to the journal.
        Take();
        c.run(c.hook);
        EXPECT_EQ(Entity::Find("E"), nullptr);
        EXPECT_EQ(Take(), c.journal);
    }
}

class ChildWatcher : public Behaviour {
  public:
    std::vector<std::string> seen;

  protected:
    void OnEnable() override { Look("OnEnable"); }
    void OnDisable() override { Look("OnDisable"); }

  private:
    void Look(const std::string& hook) {
        // Needs at least one child, so the child must exist before this component is added and
        // enabled.
        const Entity& child = entity().GetChild(0);
        // Without an argument the query skips inactive entities, so the count shows whether the
        // child's state has already changed.
        seen.push_back(hook + " child " + (child.activeInHierarchy() ? "active" : "inactive") + ", " +
                       std::to_string(GetComponentsInChildren<Probe>().size()) + " probe");
    }
};

TEST_F(LifecycleTest, TheWholeSubtreeChangesStateBeforeTheHooksRun) {
    Entity& parent = Entity::Create("Parent");
    Entity::Create("Child", &parent).AddComponent<Probe>();
    ChildWatcher& watcher = parent.AddComponent<ChildWatcher>();
    parent.SetActive(false);
    parent.SetActive(true);
    // The first entry comes from adding the watcher. On disabling, the parent's hook already sees
    // the child as inactive; on enabling it sees it as active, though the child's own hooks come
    // later.
    EXPECT_EQ(watcher.seen,
              (std::vector<std::string>{"OnEnable child active, 1 probe", "OnDisable child inactive, 0 probe",
                                        "OnEnable child active, 1 probe"}));
}

TEST_F(LifecycleTest, AConstructionHoldsOnlyWhatItBuilds) {
    Entity& existing = Entity::Create("Existing");
    existing.AddComponent<Probe>();
    Prefab& prefab = Assets::Create<Prefab>("Prefab", [&existing](Entity& root) {
        root.AddComponent<Probe>().label = "built";
        // Existing is not part of what the recipe builds, so its hooks run right here, while the
        // probe added above waits for the recipe to end.
        existing.SetActive(false);
        existing.SetActive(true);
    });
    Take();
    Instantiate(prefab);
    EXPECT_EQ(Take(), (Journal{"Existing.OnDisable", "Existing.OnEnable", "built.Awake", "built.OnEnable"}));
}

TEST_F(LifecycleTest, AConstructionWakesItsRootsInTheirFinalHierarchyOrder) {
    LoadScene("Level", [] {
        Entity& a = Entity::Create("A");
        a.AddComponent<Probe>();
        Entity& b = Entity::Create("B");
        b.AddComponent<Probe>();
        Entity& c = Entity::Create("C");
        c.AddComponent<Probe>();
        // Moves A below C, which leaves B and C as roots. Waking follows this final order, B, C,
        // A, and so do the starts and updates.
        a.transform().SetParent(&c.transform());
    });
    EXPECT_EQ(Take(), (Journal{"B.Awake", "B.OnEnable", "C.Awake", "C.OnEnable", "A.Awake", "A.OnEnable",
                               "B.Start", "C.Start", "A.Start", "B.Update", "C.Update", "A.Update"}));
}

class Chain : public Behaviour {
  public:
    Ref<Entity> next;

  protected:
    // Asks for another destruction while the end of the frame is already being worked through.
    void OnDestroy() override { Destroy(next); }
};

TEST_F(LifecycleTest, ObjectsDestroyedWhileTheFrameEndsGoInTheSameFrame) {
    Entity& first = Entity::Create("First");
    Entity& second = Entity::Create("Second");
    first.AddComponent<Chain>().next = second;
    Ref<Entity> secondRef(second);
    Destroy(first);
    // One frame is enough for both: the request made by First's OnDestroy is handled before the
    // frame is over.
    Tick();
    EXPECT_FALSE(secondRef);
}

class Requester : public Behaviour {
  protected:
    void OnDisable() override {
        // Asks for both a direct and an asynchronous load, as either could be left waiting after
        // the reset.
        SceneManager::LoadScene("Menu");
        SceneManager::LoadSceneAsync("Menu", LoadSceneMode::Additive);
    }
};

TEST_F(LifecycleTest, WhatHooksAskForDuringAResetDoesNotOutliveIt) {
    SceneCatalog::Register("Menu", [] { Entity::Create("MenuRoot"); });
    Entity::Create("Requester").AddComponent<Requester>();
    runtime().Reset();
    // Registered again so that a leftover request would find a scene to load and show up in the
    // count.
    SceneCatalog::Register("Menu", [] { Entity::Create("MenuRoot"); });
    // A direct load waits for the next frame, so a few frames are needed before a count of zero
    // means anything.
    Frames(5);
    EXPECT_EQ(SceneManager::sceneCount(), 0u);
}

}  // namespace
}  // namespace engine::testing
