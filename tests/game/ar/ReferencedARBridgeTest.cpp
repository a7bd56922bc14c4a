/*
 * Takes a ReferencedARBridge from its search for labelled content to showing that content on a
 * tracked image. The usual order is LoadGame, LoadPlace, AllScenesLoaded and one Tick, because the
 * search needs the report of finished loads and then a frame; Found and Lost then act as the
 * tracker. The content is read back from the scene, the bridge's own events from the journal and
 * the steps of the search from the log. Found pairs go into a map shared between bridges, which
 * outlives the scenes.
 */
#include "game/ar/ReferencedARBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/testing.h"
#include "game/ar/ImageTrackerAREvents.h"
#include "game/ar/TrackingManager.h"
#include "game/core/GameScenesEvents.h"
#include "game/core/ScenesManager.h"
#include "tests/game/ar/Live.h"

namespace Tarvix::Lumora::AR {
namespace {

using engine::Entity;
using engine::LogLevel;
using ImageTracking::ImageTrackerAREvents;
using lumora_tests::Live;
using Lines = std::vector<std::string>;

constexpr const char* kMain = "Orlith - MainScene";
constexpr const char* kMirror = "Orlith - Mirror";

// What a bridge logs when it is enabled for the first time, up to the point where it waits. Once
// the shared map exists, the third line reads "Dictionary already initialized." instead of
// "Done.".
const Lines kFetch = {"Fetching augmented content for object Mirror Bridge",
                      "Trying to initialize references dictionary.", "Done.",
                      "Awaiting game manager intialization..."};
const std::string kSetting = "Setting matching augmented content root gameobject for object Mirror Bridge";
const std::string kFoundMirror =
    "Found matching augmented content gameobject in references dictionary. Augmented content root "
    "gameobject: "
    "Mirror Content";

// The game scene holds the mirror marker with a referenced bridge below it; the mirror's content
// lives in the place scene, loaded beside it, with other labelled content.
class ReferencedARBridgeTest : public engine::testing::RuntimeTest {
  protected:
    // The bridge and the contents get their labels from separate calls, so the tests rely on equal
    // text, not on one label pointer handed to both.
    AugmentedContentLabel& Label(const std::string& text) {
        auto& label = engine::Assets::Create<AugmentedContentLabel>(text + " Label");
        label.label = text;
        return label;
    }
    void LoadGame(const std::string& bridgeLabel = "Mirror", bool withWatcher = true) {
        // A test may call LoadGame twice to play a second game; a manager that is still there is
        // kept rather than doubled.
        if (ScenesManager::Instance() == nullptr) {
            Entity::Create("Scenes Manager").AddComponent<ScenesManager>();
        }
        AugmentedContentLabel* label = &Label(bridgeLabel);
        LoadScene(kMain, [this, label, withWatcher] {
            if (withWatcher) {
                Entity::Create("Game Scenes Events").AddComponent<GameScenesEvents>();
            }
            Entity::Create("Tracking Manager").AddComponent<TrackingManager>();
            Entity& marker = Entity::Create("Marker 4 - Mirror");
            // Each LoadGame overwrites these raw pointers. After a second call they refer to the
            // new scene's objects, and the old ones must not be used through saved copies.
            events = &marker.AddComponent<ImageTrackerAREvents>();
            // The bridge is on a child of the marker, while Found and Lost call the events on the
            // marker itself.
            bridge = &Entity::Create("Mirror Bridge", &marker).AddComponent<ReferencedARBridge>();
            bridge->_augmentedContentLabel = label;
            bridge->FoundTrackedTarget.Add([this] { journal.push_back("found"); });
            bridge->LostTrackedTarget.Add([this] { journal.push_back("lost"); });
            root = &Entity::Create("Mirror Root");
        });
    }
    // Contents are (entity name, label text or "" for none).
    void LoadPlace(const std::vector<std::pair<std::string, std::string>>& contents) {
        // The labels are made before the load, and the list is captured by value, so the callback
        // does not depend on this function's locals.
        std::vector<std::pair<std::string, AugmentedContentLabel*>> made;
        for (const auto& [name, text] : contents) {
            made.emplace_back(name, text.empty() ? nullptr : &Label(text));
        }
        LoadScene(
            kMirror,
            [made] {
                for (const auto& [name, label] : made) {
                    Entity& content = Entity::Create(name);
                    content.AddComponent<AugmentedContentWithLabel>().label = label;
                    // A child without the label component: it belongs to the content but adds
                    // nothing to the number of occurrences the search reports.
                    Entity::Create("Frame", &content);
                }
            },
            engine::LoadSceneMode::Additive);
    }
    void LoadStandardPlace() {
        LoadPlace({{"Mirror Content", "Mirror"}, {"Clock Content", "Clock"}, {"Bare", ""}});
    }
    // What the loading screen reports once the game scene and its dependencies are in.
    static void AllScenesLoaded() {
        ScenesManagerLoadingUpdatedEventArgs args;
        args.SetMainSceneLoaded(true);
        args.SetDependenciesLoaded(true);
        // Calls the watcher's handler directly, with no sender. A GameScenesEvents must exist by
        // now, otherwise Live throws; that is why the test without a watcher first loads one.
        Live(GameScenesEvents::Instance()).ScenesManagerOnLoadFinished(nullptr, args);
    }
    // The root passed here is the entity under which the bridge puts its content while the target
    // is tracked.
    void Found() { events->OnImageRecognized(engine::ar::ImageTarget{"Mirror", 4, root, {}}); }
    void Lost() { events->OnImageLost(engine::ar::ImageTarget{"Mirror", 4, root, {}}); }
    static Entity* Content(const std::string& name) {
        // The flag includes inactive entities. It is needed because the bridge hides its content,
        // and several tests look that content up while it is hidden.
        for (auto* content : engine::FindObjectsOfType<AugmentedContentWithLabel>(true)) {
            if (content->entity().name == name) {
                return &content->entity();
            }
        }
        return nullptr;
    }
    // Empties the journal as it returns it, so each check sees only the events raised since the
    // previous call.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    ImageTrackerAREvents* events = nullptr;
    ReferencedARBridge* bridge = nullptr;
    Entity* root = nullptr;
    std::vector<std::string> journal;
};

TEST_F(ReferencedARBridgeTest, FindsItsContentByLabelOnlyOnceEverySceneIsLoaded) {
    LoadGame();
    EXPECT_EQ(log.Texts(LogLevel::Info), kFetch);
    LoadStandardPlace();
    Entity* content = &Live(Content("Mirror Content"));
    // Passing frames alone must not start the search; only the report of loaded scenes does.
    Frames(5);

    // Until then tracking only raises the bridge's events.
    EXPECT_EQ(bridge->AugmentedContentRoot(), nullptr);
    Found();
    Lost();
    EXPECT_EQ(Take(), (Lines{"found", "lost"}));
    EXPECT_TRUE(content->activeSelf());
    EXPECT_EQ(content->transform().parent(), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Info), kFetch);

    AllScenesLoaded();
    // Cleared between the report and the frame, so the full list expected below proves that the
    // search starts in Tick and not inside the report.
    log.Clear();
    Tick();
    // Three components are found: Mirror Content, Clock Content and Bare, whose label is null.
    // Only the first matches the bridge's label, so a single pair is added and the map's size is
    // 1.
    EXPECT_EQ(
        log.Texts(LogLevel::Info),
        (Lines{"Game manager found initialized.", "Searching augmented content with label components...",
               "Found 3 occurrences.", "Searching matching reference for label Mirror",
               "Found matching reference on object Mirror Content.", "Pair added to references dictionary.",
               kSetting, kFoundMirror}));
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(bridge->AugmentedContentRoot(), content->GetComponent<AugmentedContentWithLabel>());
    // Finding the content hides it until its target is tracked.
    EXPECT_FALSE(content->activeSelf());
    ASSERT_TRUE(ReferencedARBridge::SharedReferences().has_value());
    EXPECT_EQ(ReferencedARBridge::SharedReferences()->size(), 1u);

    Found();
    EXPECT_TRUE(content->activeSelf());
    EXPECT_EQ(content->transform().parent(), &root->transform());
    Lost();
    EXPECT_FALSE(content->activeSelf());
    // Losing the target returns the content to the parent it had before tracking, here none, and
    // not just to a hidden state below the root.
    EXPECT_EQ(content->transform().parent(), nullptr);
    EXPECT_EQ(Take(), (Lines{"found", "lost"}));
}

// A marker already in front of the camera when tracking comes on is recognised before the search;
// the content found then goes onto the tracked target and shows at once.
TEST_F(ReferencedARBridgeTest, ContentFoundWhileItsTargetIsTrackedIsShownOnItAtOnce) {
    LoadGame();
    LoadStandardPlace();
    Entity* content = &Live(Content("Mirror Content"));
    Found();
    EXPECT_EQ(Take(), Lines{"found"});
    AllScenesLoaded();
    Tick();
    EXPECT_EQ(bridge->AugmentedContentRoot(), content->GetComponent<AugmentedContentWithLabel>());
    // Shown by the search itself: no second Found call has been made, so the bridge must remember
    // the target recognised before it had any content.
    EXPECT_TRUE(content->activeSelf());
    EXPECT_EQ(content->transform().parent(), &root->transform());
    EXPECT_TRUE(Take().empty()) << "the target was found once";

    Lost();
    EXPECT_FALSE(content->activeSelf());
    EXPECT_EQ(content->transform().parent(), nullptr);
    Found();
    EXPECT_TRUE(content->activeSelf());
    EXPECT_EQ(Take(), (Lines{"lost", "found"}));
}

// Two contents carry the same label text. The first is stored and hidden; the second causes the
// warning and is otherwise left as it was loaded, still visible.
TEST_F(ReferencedARBridgeTest, TheFirstOfTwoMatchesIsUsedAndReEnablingWarnsAgain) {
    const std::string warning = "Augmented content Mirror is already referenced in dictionary";
    LoadGame();
    LoadPlace({{"Mirror Content", "Mirror"}, {"Mirror Copy", "Mirror"}});
    AllScenesLoaded();
    Tick();
    EXPECT_EQ(log.Texts(LogLevel::Warning), Lines{warning});
    EXPECT_EQ(bridge->AugmentedContentRoot(),
              Live(Content("Mirror Content")).GetComponent<AugmentedContentWithLabel>());
    EXPECT_TRUE(Live(Content("Mirror Copy")).activeSelf());

    log.Clear();
    // The new search passes over inactive content. Mirror Content was hidden by the first search,
    // so one occurrence is left, Mirror Copy. It matches, but the label is already in the map,
    // hence the same warning, and the lookup still gives Mirror Content.
    bridge->SetEnabled(false);
    bridge->SetEnabled(true);
    // All scenes are loaded already: the search runs at once.
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (Lines{"Fetching augmented content for object Mirror Bridge",
                     "Trying to initialize references dictionary.", "Dictionary already initialized.",
                     "Awaiting game manager intialization...", "Game manager found initialized.",
                     "Searching augmented content with label components...", "Found 1 occurrences.",
                     "Searching matching reference for label Mirror",
                     "Found matching reference on object Mirror Copy.", kSetting, kFoundMirror}));
    EXPECT_EQ(log.Texts(LogLevel::Warning), Lines{warning});
    EXPECT_EQ(bridge->AugmentedContentRoot(),
              Live(Content("Mirror Content")).GetComponent<AugmentedContentWithLabel>());
}

// When the bridge is enabled again its content sits below the tracked root. Taking that parent as
// the content's home would leave it there after Lost, so the original one, none, has to be kept.
TEST_F(ReferencedARBridgeTest, ReEnablingWhileTrackedKeepsTheContentsHome) {
    LoadGame();
    LoadStandardPlace();
    AllScenesLoaded();
    Tick();
    Found();
    bridge->SetEnabled(false);
    bridge->SetEnabled(true);
    Entity* content = &Live(Content("Mirror Content"));
    // Hidden by the disabling and enabling, although no Lost has come yet.
    EXPECT_FALSE(content->activeSelf());
    Lost();
    EXPECT_EQ(content->transform().parent(), nullptr);
}

// No content in the standard place is labelled Sink. The bridge hides only content it has matched,
// so Mirror Content stays visible, and found events are still raised without a content root.
TEST_F(ReferencedARBridgeTest, WithoutMatchingContentItLogsAnErrorAndOnlyRaisesItsEvents) {
    LoadGame("Sink");
    LoadStandardPlace();
    AllScenesLoaded();
    Tick();
    EXPECT_EQ(
        log.Texts(LogLevel::Error),
        Lines{"Couldn't find matching Sink augmented content. Please add an AugmentedContent component with "
              "matching label on the root gameobject of content to augment."});
    EXPECT_EQ(bridge->AugmentedContentRoot(), nullptr);
    Found();
    EXPECT_EQ(Take(), Lines{"found"});
    EXPECT_TRUE(Live(Content("Mirror Content")).activeSelf());
}

TEST_F(ReferencedARBridgeTest, WaitsForAWatcherOfTheGameScenesLoads) {
    // Without a GameScenesEvents in the game scene the bridge has nothing to hear the report from,
    // so it must keep waiting until one appears, here in a scene added later.
    LoadGame("Mirror", false);
    LoadStandardPlace();
    Frames(3);
    EXPECT_EQ(bridge->AugmentedContentRoot(), nullptr);
    LoadScene(
        "Orlith - Watcher", [] { Entity::Create("Late Watcher").AddComponent<GameScenesEvents>(); },
        engine::LoadSceneMode::Additive);
    AllScenesLoaded();
    Tick();
    EXPECT_NE(bridge->AugmentedContentRoot(), nullptr);
}

// The map keeps its first entry after the scenes behind it are gone. The second game's search adds
// its own pair beside it, 1 + 1 = 2, with no warning about a label already referenced, and the new
// bridge gets the newly loaded content.
TEST_F(ReferencedARBridgeTest, TheSharedMapOutlivesItsScenesWithoutHandingEntriesToNewBridges) {
    LoadGame();
    LoadStandardPlace();
    AllScenesLoaded();
    Tick();

    // The next game: the same scenes again, a new bridge.
    log.Clear();
    LoadGame();
    EXPECT_EQ(log.Texts(LogLevel::Info).at(2), "Dictionary already initialized.");
    EXPECT_EQ(ReferencedARBridge::SharedReferences()->size(), 1u);
    LoadStandardPlace();
    AllScenesLoaded();
    log.Clear();
    Tick();
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(ReferencedARBridge::SharedReferences()->size(), 2u);
    EXPECT_EQ(bridge->AugmentedContentRoot(),
              Live(Content("Mirror Content")).GetComponent<AugmentedContentWithLabel>());
}

// Here the bridge stays and only its content goes. An entry whose content no longer exists does
// not count as already referenced: the reloaded content is added without the warning seen with two
// live matches.
TEST_F(ReferencedARBridgeTest, AnEntryWhoseContentWasUnloadedIsReplaced) {
    LoadGame();
    LoadStandardPlace();
    AllScenesLoaded();
    Tick();
    engine::SceneManager::UnloadSceneAsync(kMirror);
    // The unload is asynchronous; this frame lets it finish before the place is loaded again.
    Tick();
    LoadStandardPlace();
    log.Clear();
    // Enabling starts a new search, which runs at once because all scenes were reported loaded
    // earlier, so no Tick follows.
    bridge->SetEnabled(false);
    bridge->SetEnabled(true);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Pair added to references dictionary."));
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
    EXPECT_EQ(bridge->AugmentedContentRoot(),
              Live(Content("Mirror Content")).GetComponent<AugmentedContentWithLabel>());
}

}  // namespace
}  // namespace Tarvix::Lumora::AR
