/*
 * Checks a base class that hands out one shared component per type, made on first request, taken
 * from a loaded scene or instantiated from a template. Two small types stand in as users: one
 * counts its late awakes, the other stays plain so that separation between types and template use
 * can be seen. The tests drive scene loads and ticks, then compare what Instance() returns with
 * the object they saw first. The stored instance and the quitting flag are static, so they outlast
 * a scene and are cleared by a fresh SetUp.
 */
#include "game/core/Singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing.h"

namespace {

using engine::Entity;

class Jukebox : public TarvixTest::Singleton<Jukebox> {
  public:
    // Staying at 1 after scene loads, repeated requests and a rejected duplicate shows that the
    // hook runs once per accepted instance.
    int lateAwakes = 0;

  protected:
    void LateAwake() override { ++lateAwakes; }
};

class Scoreboard : public TarvixTest::Singleton<Scoreboard> {};

class SingletonTest : public engine::testing::RuntimeTest {};

TEST_F(SingletonTest, AskingMakesOneNamedAfterItsTypeThatSurvivesSceneChanges) {
    LoadScene("Menu", [] {});
    Jukebox* made = Jukebox::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->entity().name, "Jukebox");
    EXPECT_EQ(made->lateAwakes, 1);
    EXPECT_EQ(Jukebox::Instance(), made);
    // Reads the stored reference directly, because calling Scoreboard::Instance() would itself
    // create one.
    EXPECT_EQ(Scoreboard::instance->Get(), nullptr) << "each type has its own instance";

    LoadScene("Orlith - MainScene", [] {});
    EXPECT_EQ(Jukebox::Instance(), made);
    EXPECT_EQ(made->lateAwakes, 1);
}

TEST_F(SingletonTest, TheFirstOneInTheScenesIsTakenAndLaterOnesDestroyTheirEntity) {
    struct Case {
        const char* name;
        bool persistent;
        bool survivesLoad;
    };
    ForEachCase({Case{"persistent", true, true}, Case{"scene-bound", false, false}}, [&](const Case& c) {
        SCOPED_TRACE(c.name);
        // A Ref turns false once its object is destroyed, so the test may still ask about it after
        // the load that removes it.
        engine::Ref<Jukebox> first;
        LoadScene("Menu", [&] {
            first = &Entity::Create("Menu Jukebox").AddComponent<Jukebox>();
            first->persistentAcrossScenes = c.persistent;
        });
        ASSERT_EQ(Jukebox::Instance(), first.Get());

        engine::Ref<Jukebox> second;
        // The additive load keeps the Menu scene, so the first Jukebox is still there when the
        // second one awakes.
        LoadScene(
            "Game", [&] { second = &Entity::Create("Game Jukebox").AddComponent<Jukebox>(); },
            engine::LoadSceneMode::Additive);
        Tick();
        EXPECT_FALSE(second);
        EXPECT_EQ(Entity::Find("Game Jukebox"), nullptr) << "its whole entity went";
        EXPECT_EQ(Jukebox::Instance(), first.Get());
        EXPECT_EQ(first->lateAwakes, 1);

        // This load replaces the scenes, so the first Jukebox lives on only in the persistent
        // case.
        LoadScene("Next", [] {});
        EXPECT_EQ(static_cast<bool>(first), c.survivesLoad);
    });
}

TEST_F(SingletonTest, ATemplateIsInstantiatedWhenSet) {
    auto& prefab = engine::Assets::Create<engine::Prefab>("Scoreboard Prefab", [](Entity& root) {
        // The child marks the template: an entity made without it would have a child count of 0,
        // not 1.
        Entity::Create("Board", &root);
        root.AddComponent<Scoreboard>();
    });
    Scoreboard::SetSingletonTemplate(&prefab);
    EXPECT_EQ(Scoreboard::SingletonTemplate(), &prefab);
    Scoreboard* made = Scoreboard::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->entity().name, "Scoreboard");
    EXPECT_EQ(made->entity().childCount(), 1U);
}

TEST_F(SingletonTest, OnceTheInstanceIsDestroyedNoneIsHandedOutAgain) {
    Jukebox* made = Jukebox::Instance();
    ASSERT_NE(made, nullptr);
    engine::Destroy(made->entity());
    Tick();
    EXPECT_EQ(Jukebox::Instance(), nullptr);
    Tick();
    EXPECT_EQ(Jukebox::Instance(), nullptr);
    // The flag is what separates "not made yet" from "made and destroyed"; while it is set,
    // Instance() returns null instead of creating.
    EXPECT_TRUE(*Jukebox::applicationIsQuitting);
    EXPECT_EQ(engine::FindObjectOfType<Jukebox>(), nullptr) << "nothing was made again";

    // A new run starts afresh.
    SetUp();
    EXPECT_FALSE(*Jukebox::applicationIsQuitting);
    EXPECT_NE(Jukebox::Instance(), nullptr);
}

}  // namespace
