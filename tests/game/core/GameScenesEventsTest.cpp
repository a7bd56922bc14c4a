/*
 * Feeds hand-made finish events to GameScenesEvents and checks when it switches the two trackers
 * on. SetUp enters the boot scene, whose recipe makes the ScenesManager, and then a game scene,
 * whose recipe makes the watcher and the trackers. The tests raise LoadingFinished directly on
 * that manager, so no loading screen or timed load takes part. The rig holds the objects of the
 * scene built last, which matters once a second game scene is loaded.
 */
#include "game/core/GameScenesEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/core/ScenesRig.h"

namespace {

using engine::LogLevel;
using lumora_tests::Live;
using lumora_tests::TrackersEnabled;
using Record = ScenesManagerLoadingUpdatedEventArgs;

class GameScenesEventsTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        lumora_tests::WritePackagedTargets();
        lumora_tests::RegisterScenes(rig);
        engine::SceneManager::LoadScene("Boot");
        Tick();
        engine::SceneManager::LoadScene("Orlith - MainScene");
        Tick();
    }
    void TearDown() override {
        lumora_tests::RemoveTestFiles();
        RuntimeTest::TearDown();
    }

    // The two flags are set independently, so a record can stand for either half of a load or for
    // both at once.
    static Record Finished(bool main, bool dependencies) {
        Record record;
        record.SetProgress(1);
        record.SetMainSceneLoaded(main);
        record.SetDependenciesLoaded(dependencies);
        return record;
    }
    void Raise(const Record& record) { Live(rig.scenes).LoadingFinished.Invoke(rig.scenes.Get(), record); }

    lumora_tests::ScenesRig rig;
};

TEST_F(GameScenesEventsTest, TrackingComesOnOnlyOnceBothFinishEventsHaveComeInEitherOrder) {
    struct Case {
        const char* label;
        bool firstIsMain;
    };
    for (const Case& c : {Case{"main scene first", true}, Case{"dependencies first", false}}) {
        SCOPED_TRACE(c.label);
        // Loading the scene afresh gives each case a new watcher with both flags clear, while the
        // ScenesManager lives on from the boot scene.
        engine::SceneManager::LoadScene("Orlith - MainScene");
        Tick();
        ASSERT_EQ(GameScenesEvents::Instance(), rig.watcher.Get());
        EXPECT_EQ(TrackersEnabled(rig.tracking), (std::vector<bool>{false, false}));
        EXPECT_FALSE(Live(rig.watcher).AreAllScenesLoaded());

        Raise(Finished(c.firstIsMain, !c.firstIsMain));
        EXPECT_EQ(Live(rig.watcher).IsMainSceneLoaded(), c.firstIsMain);
        EXPECT_EQ(Live(rig.watcher).AreDependenciesLoaded(), !c.firstIsMain);
        EXPECT_FALSE(Live(rig.watcher).AreAllScenesLoaded());
        // A repeat of the same event is not the other one.
        Raise(Finished(c.firstIsMain, !c.firstIsMain));
        EXPECT_EQ(TrackersEnabled(rig.tracking), (std::vector<bool>{false, false}));

        Raise(Finished(!c.firstIsMain, c.firstIsMain));
        EXPECT_TRUE(Live(rig.watcher).AreAllScenesLoaded());
        EXPECT_EQ(TrackersEnabled(rig.tracking), (std::vector<bool>{true, true}));

        // It has stopped listening: a later finish event does not switch tracking on again.
        Live(rig.tracking.manager).DisableTracking();
        // The trackers were just switched off by hand, so a watcher that still listened would show
        // here as two true values.
        Raise(Finished(true, true));
        EXPECT_EQ(TrackersEnabled(rig.tracking), (std::vector<bool>{false, false}));
    }
}

TEST_F(GameScenesEventsTest, ASecondWatcherRemovesItselfAndHearsNothing) {
    // The next scene's recipe overwrites rig.watcher, so the first watcher needs a reference of
    // its own.
    const engine::Ref<GameScenesEvents> first = rig.watcher;
    engine::SceneManager::LoadScene("Haunted - MainScene", engine::LoadSceneMode::Additive);
    Tick();
    EXPECT_FALSE(rig.watcher) << "the newcomer is gone";
    EXPECT_EQ(GameScenesEvents::Instance(), first.Get());
    // One listener is the first watcher; a newcomer that had subscribed and stayed would make it
    // two.
    EXPECT_EQ(Live(rig.scenes).LoadingFinished.ListenerCount(), 1u);
    Raise(Finished(true, true));
    EXPECT_TRUE(Live(first).AreAllScenesLoaded());
}

TEST_F(GameScenesEventsTest, WithoutATrackingManagerItWarnsInsteadOfSwitching) {
    engine::Destroy(rig.tracking.manager);
    // The frame runs before the events, so that the manager is already gone when the second half
    // arrives.
    Tick();
    Raise(Finished(true, false));
    Raise(Finished(false, true));
    EXPECT_TRUE(Live(rig.watcher).AreAllScenesLoaded());
    EXPECT_EQ(TrackersEnabled(rig.tracking), (std::vector<bool>{false, false}));
    // The whole list is compared, so the first half alone must not have warned.
    EXPECT_EQ(
        log.Texts(LogLevel::Warning),
        std::vector<std::string>{"[GameScenesEvents] All scenes are loaded but no tracking manager lives to "
                                 "switch tracking on."});
}

}  // namespace
