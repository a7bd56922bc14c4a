/*
 * Feeds recognitions and losses to an AR events component and checks where the bridge below it
 * puts its content. A recognition that carries a root hangs the content on that root and shows it;
 * a loss hides it and takes it back under the bridge. The bridge reports both through
 * FoundTrackedTarget and LostTrackedTarget, which the fixture writes to a journal. Every test
 * calls Build first, since it fills the pointers that the helpers use, and may call it again to
 * start from a new scene.
 */
#include "game/ar/ARBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing.h"
#include "game/ar/ImageTrackerAREvents.h"
#include "game/ar/TargetFinderAREvents.h"

namespace Tarvix::Lumora::AR {
namespace {

using engine::Entity;
using engine::LogLevel;
using ImageTracking::ImageTrackerAREvents;
using TargetFinding::TargetFinderAREvents;

// Compared as a whole with the log, so a change to the wording of the message has to be made here
// too.
constexpr const char* kNoContent =
    "AugmentationRoot component not found! Please add an AugmentationRoot component as a direct child of "
    "this gameobject.";

// Moving content between parents goes through transform arithmetic, so each component may be off
// by a rounding error.
void ExpectNear(engine::Vector3 actual, engine::Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// A marker entity with its AR events, a bridge below it and, optionally, the bridge's content; an
// augmentation root stands elsewhere in the world.
class ARBridgeTest : public engine::testing::RuntimeTest {
  protected:
    // Events selects the component placed on the marker, which the bridge has to find from its
    // child entity. The chosen type also decides which calls are valid later: Found and Lost cast
    // to ImageTrackerAREvents and fit only the default.
    template <class Events = ImageTrackerAREvents>
    void Build(bool withContent = true, bool automatic = false) {
        LoadScene("Marker", [&] {
            Entity& marker = Entity::Create("Marker");
            events = &marker.AddComponent<Events>();
            Entity& bridgeEntity = Entity::Create("Bridge", &marker);
            bridge = &bridgeEntity.AddComponent<ARBridge>();
            bridge->_contentUpdatedAutomatically = automatic;
            if (withContent) {
                Entity& content = Entity::Create("Content", &bridgeEntity);
                // The offset under the bridge. With the root at {10, 0, 0}, attached content that
                // keeps it stands at {11, 2, 3} in the world.
                content.transform().SetLocalPosition({1, 2, 3});
                // Without content this line is skipped and contentRoot keeps its earlier value, so
                // content() must not be used after Build(false).
                contentRoot = &content.AddComponent<AugmentedContent>();
            }
            root = &Entity::Create("Augmentation Root");
            root->transform().SetPosition({10, 0, 0});
        });
        // Added after the scene has loaded, so the journal starts with the first event that a test
        // causes.
        bridge->FoundTrackedTarget.Add([this] { journal.push_back("found"); });
        bridge->LostTrackedTarget.Add([this] { journal.push_back("lost"); });
    }

    void Found() {
        // The target brings the root along, and the event arguments hand it on as the
        // AugmentationRoot.
        engine::ar::ImageTarget target{"NightStand", 1, root, {}};
        static_cast<ImageTrackerAREvents*>(events)->OnImageRecognized(target);
    }
    void Lost() {
        engine::ar::ImageTarget target{"NightStand", 1, root, {}};
        static_cast<ImageTrackerAREvents*>(events)->OnImageLost(target);
    }
    // Empties the journal as it returns it, so each check sees just the events since the one
    // before.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }

    Entity& content() const { return contentRoot->entity(); }
    engine::Transform* contentParent() const { return content().transform().parent(); }

    // Built anew by each Build and alive until the next.
    AREvents* events = nullptr;
    ARBridge* bridge = nullptr;
    AugmentedContent* contentRoot = nullptr;
    Entity* root = nullptr;
    std::vector<std::string> journal;
};

TEST_F(ARBridgeTest, ContentIsHiddenUntilTrackedThenShownOnTheRootAtItsAuthoredOffset) {
    Build();
    EXPECT_EQ(bridge->GetAREvents(), events);
    EXPECT_EQ(bridge->AugmentedContentRoot(), contentRoot);
    EXPECT_EQ(bridge->AugmentationRootInitialParent(), &bridge->transform());
    // Hidden by the bridge when it came on: the scene creates the content active and no loss has
    // happened yet.
    EXPECT_FALSE(content().activeSelf());

    Found();
    EXPECT_EQ(Take(), std::vector<std::string>{"found"});
    EXPECT_TRUE(content().activeInHierarchy());
    EXPECT_EQ(contentParent(), &root->transform());
    // The local offset is what survives the change of parent, not the world position, so the
    // content moves along with the root.
    ExpectNear(content().transform().localPosition(), {1, 2, 3});
    ExpectNear(content().transform().position(), {11, 2, 3});

    Lost();
    EXPECT_EQ(Take(), std::vector<std::string>{"lost"});
    EXPECT_FALSE(content().activeSelf());
    EXPECT_EQ(contentParent(), &bridge->transform());
    ExpectNear(content().transform().localPosition(), {1, 2, 3});
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(ARBridgeTest, ALossWhileTheContentIsAlreadyHomeLeavesItsParentAlone) {
    Build();
    Found();
    Lost();
    // Moved by hand while home: a second loss must not pull it back under the bridge.
    content().transform().SetLocalPosition({4, 5, 6});
    Lost();
    EXPECT_EQ(Take(), (std::vector<std::string>{"found", "lost", "lost"}));
    EXPECT_FALSE(content().activeSelf());
    EXPECT_EQ(contentParent(), &bridge->transform());
    // Keeping {4, 5, 6} shows that the second loss did not restore the authored {1, 2, 3},
    // although the event itself was still raised.
    ExpectNear(content().transform().localPosition(), {4, 5, 6});

    // A loss before any recognition only hides.
    Build();
    // The content was never attached, so there is no move to undo and its parent stays the bridge.
    Lost();
    EXPECT_EQ(Take(), std::vector<std::string>{"lost"});
    EXPECT_EQ(contentParent(), &bridge->transform());
}

// Two separate reasons to leave the parent alone: the bridge is told that its content is updated
// automatically, or the event has no root to offer. Events and visibility work as usual in both.
TEST_F(ARBridgeTest, ContentUpdatedAutomaticallyOrWithoutRootIsOnlyShownAndHidden) {
    struct Case {
        const char* label;
        bool automatic;
        bool targetFinder;
    };
    for (const Case& c : {Case{"updated automatically", true, false}, Case{"target finder", false, true}}) {
        SCOPED_TRACE(c.label);
        if (c.targetFinder) {
            Build<TargetFinderAREvents>(true, c.automatic);
        } else {
            Build(true, c.automatic);
        }
        const auto found = [&] {
            // OnTargetFound takes no target, so no root reaches the bridge. The image tracker case
            // does send one, and the automatic setting must make the bridge pass it over.
            c.targetFinder ? static_cast<TargetFinderAREvents*>(events)->OnTargetFound() : Found();
        };
        const auto lost = [&] {
            c.targetFinder ? static_cast<TargetFinderAREvents*>(events)->OnTargetLost() : Lost();
        };
        found();
        EXPECT_TRUE(content().activeInHierarchy());
        EXPECT_EQ(contentParent(), &bridge->transform());
        lost();
        EXPECT_FALSE(content().activeSelf());
        EXPECT_EQ(contentParent(), &bridge->transform());
        EXPECT_EQ(Take(), (std::vector<std::string>{"found", "lost"}));
    }
}

TEST_F(ARBridgeTest, WithoutContentOneErrorAndTheEventsStillCome) {
    Build(false);
    Found();
    Lost();
    EXPECT_EQ(Take(), (std::vector<std::string>{"found", "lost"}));
    // Exactly one message is expected, so neither the recognition nor the loss may report the
    // missing content again.
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{kNoContent});
}

TEST_F(ARBridgeTest, EventsCarryTheSenderAndTheTargetsRoot) {
    Build();
    std::vector<std::string> seen;
    // Makes a listener that notes its label, sender and root. The label is captured by value
    // because the parameter is gone when the listener runs; the list is captured by reference and
    // outlives the events raised here.
    const auto record = [&](const char* what) {
        return [&seen, what](engine::Object* sender, const UpdatedTrackingStateEventArgs& e) {
            Entity* r = e.AdditionalData().AugmentationRoot();
            // The root may be null, and "none" stands for it instead of a dereference.
            seen.push_back(std::string(what) + " " + sender->ToString() + " " + (r ? r->name : "none"));
        };
    };
    events->OnStartBeingTracked.AddListener(record("start"));
    events->OnStopBeingTracked.AddListener(record("stop"));
    Found();
    Lost();
    // The sender is the events component itself, whose text form gives the entity name and then
    // the type.
    EXPECT_EQ(seen, (std::vector<std::string>{"start Marker (ImageTrackerAREvents) Augmentation Root",
                                              "stop Marker (ImageTrackerAREvents) Augmentation Root"}));
    // Arguments built without a target answer null rather than failing.
    EXPECT_EQ(UpdatedTrackingStateEventArgs().AdditionalData().AugmentationRoot(), nullptr);
}

TEST_F(ARBridgeTest, ReEnablingFetchesTheSameRootAndADisabledBridgeIgnoresTracking) {
    Build();
    bridge->SetEnabled(false);
    Found();
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(content().activeSelf());
    // Ends the tracking before the bridge comes back on; a target still tracked at that moment
    // would attach the content at once.
    Lost();

    // Shown by hand, so that finding it hidden afterwards proves that enabling the bridge hides
    // it.
    content().SetActive(true);
    bridge->SetEnabled(true);
    EXPECT_EQ(bridge->AugmentedContentRoot(), contentRoot);
    EXPECT_FALSE(content().activeSelf());
    Found();
    EXPECT_EQ(Take(), std::vector<std::string>{"found"});
    EXPECT_EQ(contentParent(), &root->transform());

    // Switched off and on while attached: the content keeps its home and goes back to it.
    bridge->SetEnabled(false);
    bridge->SetEnabled(true);
    EXPECT_FALSE(content().activeSelf());
    Lost();
    // Home is still the bridge. Had enabling taken the content's current parent as its home, this
    // loss would have left it under the root.
    EXPECT_EQ(contentParent(), &bridge->transform());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

// A marker already in view when the bridge comes on (enabled, or its entity activated, after the
// target was recognised): the content goes onto the tracked target and shows at once.
TEST_F(ARBridgeTest, ContentFoundWhileItsTargetIsTrackedIsShownOnItAtOnce) {
    // Each case switches the bridge off and on in its own way. The lambdas capture nothing, so
    // they convert to plain function pointers and receive the bridge of the current Build as an
    // argument.
    struct Case {
        const char* label;
        void (*off)(ARBridge&);
        void (*on)(ARBridge&);
    };
    const Case cases[] = {
        {"bridge enabled later", [](ARBridge& b) { b.SetEnabled(false); },
         [](ARBridge& b) { b.SetEnabled(true); }},
        {"entity activated later", [](ARBridge& b) { b.entity().SetActive(false); },
         [](ARBridge& b) { b.entity().SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Build();
        c.off(*bridge);
        Found();
        // A bridge that is off hears nothing, so it must learn from the events component, once it
        // is on, that the target is tracked.
        EXPECT_TRUE(Take().empty());
        c.on(*bridge);
        EXPECT_TRUE(content().activeInHierarchy());
        EXPECT_EQ(contentParent(), &root->transform());
        ExpectNear(content().transform().localPosition(), {1, 2, 3});
        // Catching up attaches and shows the content without raising FoundTrackedTarget.
        EXPECT_TRUE(Take().empty()) << "the target was found once";

        Lost();
        EXPECT_FALSE(content().activeSelf());
        EXPECT_EQ(contentParent(), &bridge->transform());
        // After the late start the usual cycle holds: a loss brings the content home and the next
        // recognition raises its event again.
        Found();
        EXPECT_TRUE(content().activeInHierarchy());
        EXPECT_EQ(Take(), (std::vector<std::string>{"lost", "found"}));
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

}  // namespace
}  // namespace Tarvix::Lumora::AR
