/*
 * Checks that a SceneChanger makes its marker's place scene the active one while the image is
 * tracked, goes back to the main scene when it is lost, and updates the dialog bar both times.
 * Build sets up the managers, the game scene and, if asked, the place scene; Found and Lost then
 * call the marker's tracker events, which the changer listens to. The results are read from the
 * active scene, the bar's text and the log, which Build clears last so that only the test's own
 * steps count.
 */
#include "game/ar/SceneChanger.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing.h"
#include "engine/ui/Text.h"
#include "game/ar/ImageTrackerAREvents.h"
#include "game/core/GameManager.h"
#include "game/core/ScenesManager.h"
#include "game/gameplay/FlagsManager.h"
#include "game/ui/DialogBar.h"
#include "tests/game/ar/Live.h"

namespace {

using engine::LogLevel;
using engine::SceneManager;
using lumora_tests::Live;
using Tarvix::Lumora::AR::ImageTracking::ImageTrackerAREvents;

constexpr const char* kMain = "Orlith - MainScene";
constexpr const char* kMirror = "Orlith - Mirror";
// Logged when a tracked marker's place scene is not loaded; compared exactly.
const std::string kNoMirror = "Couldn't find scene Orlith - Mirror";

// The persistent managers, the game scene with the mirror marker and its scene changer, and the
// mirror's place scene loaded beside it.
class SceneChangerTest : public engine::testing::RuntimeTest {
  protected:
    void Build(ARLevel level, bool withScenesManager = true, bool loadPlace = true) {
        engine::Entity& game = engine::Entity::Create("Game Manager");
        game.AddComponent<GameManager>().SetLevel(level);
        if (withScenesManager) {
            engine::Entity::Create("Scenes Manager").AddComponent<ScenesManager>();
        }
        engine::Entity& bar = engine::Entity::Create("Dialog Bar");
        barText = &bar.AddComponent<engine::Text>();
        // A text that neither event writes, so a bar left alone can be told from one set to
        // "Nothing".
        barText->text = "Start";
        bar.AddComponent<DialogBar>();

        LoadScene(kMain, [this] {
            engine::Entity::Create("Flags").AddComponent<Tarvix::Lumora::FlagsManager>();
            engine::Entity& marker = engine::Entity::Create("Marker 4 - Mirror");
            events = &marker.AddComponent<ImageTrackerAREvents>();
            changer = &marker.AddComponent<SceneChanger>();
            changer->mainSceneName = kMain;
            changer->_sceneName = kMirror;
            root = &engine::Entity::Create("Mirror Root");
        });
        if (loadPlace) {
            LoadPlace();
        }
        log.Clear();
    }
    void LoadPlace() {
        LoadScene(
            kMirror, [] { engine::Entity::Create("Mirror Content"); }, engine::LoadSceneMode::Additive);
    }
    void Found() { events->OnImageRecognized(engine::ar::ImageTarget{"Mirror", 4, root, {}}); }
    void Lost() { events->OnImageLost(engine::ar::ImageTarget{"Mirror", 4, root, {}}); }
    static std::string Active() { return SceneManager::GetActiveScene().name(); }

    ImageTrackerAREvents* events = nullptr;
    SceneChanger* changer = nullptr;
    engine::Entity* root = nullptr;
    engine::Text* barText = nullptr;
};

TEST_F(SceneChangerTest, TheActiveSceneFollowsTheTrackedMarkerAndTheBarNamesThePlace) {
    struct Case {
        ARLevel level;
        bool withScenesManager;
        std::string barWhenFound;
        std::string barWhenLost;
    };
    // The tutorial rows differ only in the bar: the active scene switches there as well. The last
    // row shows that neither the switch nor the bar's text needs a ScenesManager.
    const Case cases[] = {
        {ARLevel::Orlith, true, "MirrorText", "Nothing"},
        {ARLevel::Haunted, true, "MirrorText", "Nothing"},
        // The tutorial keeps its own texts in the bar.
        {ARLevel::Tutorial, true, "Start", "Start"},
        {ARLevel::Orlith, false, "MirrorText", "Nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.level)) + (c.withScenesManager ? "" : " without scenes manager"));
        Build(c.level, c.withScenesManager);
        ASSERT_EQ(Active(), kMain);
        EXPECT_EQ(changer->MainScene(), SceneManager::GetSceneByName(kMain));

        Found();
        EXPECT_EQ(Active(), kMirror);
        EXPECT_EQ(barText->text, c.barWhenFound);
        Lost();
        EXPECT_EQ(Active(), kMain);
        EXPECT_EQ(barText->text, c.barWhenLost);
        EXPECT_TRUE(log.lines().empty());
        // The managers and the bar outlive a scene load, and Build creates them anew for each
        // case, so the runtime has to be emptied in between.
        runtime().Reset();
    }
}

// A failed lookup must not be final. The first Found logs the error and leaves the main scene
// active; after the place is loaded, the next Found looks for it again and switches.
TEST_F(SceneChangerTest, APlaceSceneLoadedAfterTheMarkerIsFoundAtTheNextTracking) {
    Build(ARLevel::Orlith, true, false);
    EXPECT_FALSE(changer->AugmentationScene().IsValid());

    Found();
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{kNoMirror});
    EXPECT_EQ(Active(), kMain);
    EXPECT_EQ(barText->text, "MirrorText") << "the bar is updated all the same";
    Lost();

    LoadPlace();
    log.Clear();
    Found();
    EXPECT_EQ(Active(), kMirror);
    EXPECT_EQ(changer->AugmentationScene(), SceneManager::GetSceneByName(kMirror));
    EXPECT_TRUE(log.lines().empty());
}

// The changer has already found the place scene once when it is unloaded. It must notice that this
// scene is gone, log the error instead of using it, and pick up the newly loaded one by name.
TEST_F(SceneChangerTest, APlaceSceneLoadedAnewIsFoundAgain) {
    Build(ARLevel::Orlith);
    Found();
    Lost();
    SceneManager::UnloadSceneAsync(kMirror);
    // Lets the asynchronous unload finish, so that the next Found meets a missing scene.
    Tick();
    Found();
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{kNoMirror});
    Lost();
    LoadPlace();
    log.Clear();
    Found();
    EXPECT_EQ(Active(), kMirror);
    EXPECT_TRUE(log.lines().empty());
}

// Without the place scene every switch logs its error, which counts the switches.
TEST_F(SceneChangerTest, DisablingAndEnablingAgainStillSwitchesOncePerEvent) {
    Build(ARLevel::Orlith, true, false);
    // Each round disables the changer, sends an event it must not hear and enables it again. If
    // enabling added a listener without the old one being removed, the single Found after the loop
    // would log 1 + 3 = 4 errors instead of 1.
    for (int i = 0; i < 3; ++i) {
        changer->SetEnabled(false);
        Found();
        changer->SetEnabled(true);
    }
    EXPECT_TRUE(log.lines().empty()) << "a disabled changer hears nothing";
    Found();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);

    LoadPlace();
    // Set back so that the "Nothing" below can only come from the Lost call.
    barText->text = "Start";
    Lost();
    EXPECT_EQ(barText->text, "Nothing");
    EXPECT_EQ(Active(), kMain);
}

TEST_F(SceneChangerTest, WithoutAREventsOnItsEntityItDoesNothing) {
    Build(ARLevel::Orlith);
    LoadScene(
        "Orlith - Clock",
        [] {
            engine::Entity& holder = engine::Entity::Create("Loose Changer");
            auto& loose = holder.AddComponent<SceneChanger>();
            // Both names refer to loaded scenes, so a changer that did react would make the clock
            // scene active. Only the lack of tracker events on its own entity holds it back.
            loose.mainSceneName = kMain;
            loose._sceneName = "Orlith - Clock";
            // Events below it are not its own.
            engine::Entity::Create("Child", &holder).AddComponent<ImageTrackerAREvents>();
        },
        engine::LoadSceneMode::Additive);
    // Raised on the child's events. Neither the loose changer above it nor the mirror marker's
    // changer from Build may answer, so the active scene, the bar and the log all stay as they
    // were.
    Live(Live(engine::Entity::Find("Loose Changer/Child")).GetComponent<ImageTrackerAREvents>())
        .OnImageRecognized(engine::ar::ImageTarget{"Clock", 5, {}, {}});
    EXPECT_EQ(Active(), kMain);
    EXPECT_EQ(barText->text, "Start");
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
