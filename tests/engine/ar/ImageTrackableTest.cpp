/*
 * Drives trackables with scripted marker sightings and checks the callbacks they raise, where
 * their augmentation roots go, and what a listener may do in mid-pass: throw, disable the tracker
 * or destroy it. A test shows or hides markers in the source and then calls Tick, whose
 * recognition pass matches the visible markers against the loaded collection and the trackables'
 * names. The listeners write to the fixture's journal, and Take empties it, so an expectation
 * covers the entries since the previous Take. Loading has to finish first, as there is no
 * collection to match before that.
 */
#include "engine/ar/ImageTrackable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <utility>

#include "tests/engine/ar/ArTest.h"

namespace engine::ar {
namespace {

class ImageTrackableTest : public ArTest {};

// Compares axis by axis, so a failure names the coordinate that is off; the tolerance absorbs
// float rounding from combining the camera's rotation with a marker's pose.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST_F(ImageTrackableTest, ReportsWhatTheSourceShowsAndHidesToTheTrackablesFollowingIt) {
    ImageTracker& tracker = MakeTracker();
    ImageTrackable& bedroom = MakeTrackable(tracker, "Bedroom", {"NightStand", "Paint"});
    // Door is not in the collection, so following it must add nothing to the journal, and neither
    // may the empty name list below.
    MakeTrackable(tracker, "Hall", {"Mirror", "Door"});
    MakeTrackable(tracker, "Nothing", {});
    TickUntilLoaded(tracker);
    EXPECT_EQ(Take(), Journal{"loaded"});

    struct Step {
        const char* label;
        std::function<void()> act;
        Journal expected;
    };
    // The steps build on each other, since the source keeps its markers between them. NightStand
    // is hidden and later shown again, after Paint, so when everything is hidden Paint is lost
    // first, although the collection and the trackable both list NightStand before it.
    const Step steps[] = {
        {"one marker", [] { source().Show("NightStand"); }, {"Bedroom+NightStand"}},
        {"still in view", [] {}, {}},
        {"in the order the source lists them",
         [] {
             // Mirror goes first here, against both the collection's order and the order in which
             // the trackables were made, so the expected entries can follow only the source.
             source().Show("Mirror");
             source().Show("Paint");
         },
         {"Hall+Mirror", "Bedroom+Paint"}},
        {"hidden", [] { source().Hide("NightStand"); }, {"Bedroom-NightStand"}},
        {"not in the collection", [] { source().Show("Ghost"); }, {}},
        {"lost before recognised",
         [] {
             // Both changes fall into one frame, and the pass reports the loss before the
             // recognition even across two trackables.
             source().Hide("Mirror");
             source().Show("NightStand");
         },
         {"Hall-Mirror", "Bedroom+NightStand"}},
        {"all hidden: lost in the order recognised",
         [] { source().HideAll(); },
         {"Bedroom-Paint", "Bedroom-NightStand"}},
        {"a detector reporting only the number", [] { source().ShowId(4); }, {"Hall+Mirror"}},
        {"hidden by number", [] { source().HideId(4); }, {"Hall-Mirror"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        step.act();
        Tick();
        EXPECT_EQ(Take(), step.expected);
    }

    source().Show("Paint");
    Tick();
    EXPECT_EQ(Take(), Journal{"Bedroom+Paint"});
    // Paint stays visible in the source, so the loss comes purely from the changed names: the pass
    // rereads targetNames and needs no notification.
    bedroom.targetNames = {"NightStand"};
    Tick();
    EXPECT_EQ(Take(), Journal{"Bedroom-Paint"}) << "a trackable that stops following a target loses it";
    EXPECT_TRUE(bedroom.TrackedNames().empty());
}

TEST_F(ImageTrackableTest, AugmentationRootFollowsTheTargetRelativeToTheCameraWhileTracked) {
    Entity& rig = Entity::Create("AR Camera");
    rig.AddComponent<TrackerSdk>();
    rig.transform().SetPosition({1, 2, 3});
    // The camera's right axis becomes world -z, which the positions expected below depend on.
    rig.transform().SetRotation(math::Euler(0, 90, 0));  // looking along +x
    ImageTracker& tracker = MakeTracker();
    ImageTrackable& trackable = MakeTrackable(tracker, "Bedroom", {"Paint"});
    Vector3 placedWhenRecognised{};
    // Captures the position inside the callback, to prove that the root is already placed when
    // listeners run.
    trackable.OnImageRecognized.AddListener([&](ImageTarget& t) {
        if (Entity* placed = t.augmentationRoot.Get()) {
            placedWhenRecognised = placed->transform().position();
        }
    });

    TickUntilLoaded(tracker);
    source().Show("Paint");
    Tick();
    ImageTarget* target = trackable.FindTarget("Paint");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->id, 2);
    Entity* root = target->augmentationRoot.Get();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->name, "Paint");
    EXPECT_EQ(root->parent(), &trackable.entity());
    // A marker shown without a pose sits 0.5 in front of the camera: (1, 2, 3) plus 0.5 along +x.
    ExpectNear(placedWhenRecognised, {1.5f, 2, 3});
    ExpectNear(root->transform().position(), {1.5f, 2, 3});

    source().Show("Paint", {{0.1f, 0, 2}, math::Euler(0, 0, 30)});
    Tick();
    // Moving 2 forward adds 2 to x, and 0.1 to the right takes 0.1 from z: (1, 2, 3) becomes (3,
    // 2, 2.9).
    ExpectNear(root->transform().position(), {3, 2, 2.9f});
    // A quaternion and its negation are the same rotation, hence the absolute value; a dot product
    // of 1 means equal orientation.
    EXPECT_NEAR(std::abs(glm::dot(root->transform().rotation(), math::Euler(0, 90, 30))), 1.0f, 1e-6f);
    EXPECT_EQ(target->pose.position, Vector3(0.1f, 0, 2));

    source().Hide("Paint");
    Tick();
    source().Show("Mirror", {{0, 0, 1}, math::Identity()});
    rig.transform().SetPosition({0, 0, 0});
    Tick();
    EXPECT_TRUE(root->activeSelf()) << "the game hides the content of a lost target itself";
    ExpectNear(root->transform().position(), {3, 2, 2.9f});

    source().Show("Paint");
    Tick();
    EXPECT_EQ(trackable.FindTarget("Paint")->augmentationRoot.Get(), root) << "a target keeps its root";
    EXPECT_EQ(trackable.entity().childCount(), 1u);
    // The camera is now at the origin with its yaw unchanged, so the default distance of 0.5 falls
    // on world x.
    ExpectNear(root->transform().position(), {0.5f, 0, 0});
}

TEST_F(ImageTrackableTest, DisabledTrackerReportsNothingAndCatchesUpWhenEnabled) {
    ImageTracker& tracker = MakeTracker();
    ImageTrackable& trackable = MakeTrackable(tracker, "Bedroom", {"NightStand", "Paint"});
    TickUntilLoaded(tracker);
    source().Show("NightStand");
    Tick();
    ASSERT_EQ(Take(), (Journal{"loaded", "Bedroom+NightStand"}));
    Entity* root = trackable.FindTarget("NightStand")->augmentationRoot.Get();

    tracker.SetEnabled(false);
    source().Show("NightStand", {{0, 1, 1}, math::Identity()});
    Frames(2);
    source().Hide("NightStand");
    source().Show("Paint");
    Frames(2);
    EXPECT_EQ(Take(), Journal{});
    // Disabling freezes the last state instead of raising losses. NightStand stays tracked though
    // hidden, and its root keeps (0, 0, 0.5) rather than moving to (0, 1, 1).
    EXPECT_EQ(trackable.TrackedNames(), (std::vector<std::string>{"NightStand"}));
    ExpectNear(root->transform().position(), {0, 0, 0.5f});

    tracker.SetEnabled(true);
    EXPECT_EQ(Take(), Journal{}) << "catching up waits for the recognition phase";
    Tick();
    EXPECT_EQ(Take(), (Journal{"Bedroom-NightStand", "Bedroom+Paint"}));

    tracker.entity().SetActive(false);
    // Paint is still tracked at this point, so a running pass would journal its loss.
    source().HideAll();
    Tick();
    EXPECT_EQ(Take(), Journal{}) << "a tracker on an inactive entity reports nothing either";
}

TEST_F(ImageTrackableTest, ListenerThatThrowsIsLoggedAndTheOthersStillRun) {
    ImageTracker& tracker = MakeTracker();
    ImageTrackable& trackable = MakeTrackable(tracker, "Bedroom", {"Paint"});
    // Registered between two journaling listeners, so entries from both sides show that the
    // exception stops neither the others nor the tracking of Paint.
    trackable.OnImageRecognized.AddListener(
        [](ImageTarget&) { throw std::runtime_error("content missing"); });
    trackable.OnImageRecognized.AddListener([this](ImageTarget& t) { journal.push_back("after " + t.name); });
    TickUntilLoaded(tracker);
    source().Show("Paint");
    Tick();
    EXPECT_EQ(Take(), (Journal{"loaded", "Bedroom+Paint", "after Paint"}));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(trackable.IsTracking("Paint"));
}

TEST_F(ImageTrackableTest, ListenerSwitchingTrackingOffStopsTheRestOfThePass) {
    ImageTracker& tracker = MakeTracker();
    ImageTrackable& trackable = MakeTrackable(tracker, "Bedroom", {"NightStand", "Paint"});
    bool switchOff = true;
    trackable.OnImageRecognized.AddListener([&](ImageTarget&) {
        // The exchange yields true once, so the tracker goes off at NightStand and the later
        // recognition of Paint leaves it running.
        if (std::exchange(switchOff, false)) {
            tracker.SetEnabled(false);
        }
    });
    TickUntilLoaded(tracker);
    source().Show("NightStand");
    source().Show("Paint");
    Tick();
    EXPECT_EQ(Take(), (Journal{"loaded", "Bedroom+NightStand"}));
    Tick();
    EXPECT_EQ(Take(), Journal{});
    tracker.SetEnabled(true);
    Tick();
    // NightStand was already recorded as tracked when the pass stopped, so it is not reported
    // twice; Paint was still pending.
    EXPECT_EQ(Take(), Journal{"Bedroom+Paint"});
}

// A listener may destroy the tracker at once, on recognition as on loss: the pass ends there.
TEST_F(ImageTrackableTest, ListenerDestroyingTheTrackerAtOnceEndsThePass) {
    for (const bool onLoss : {false, true}) {
        SCOPED_TRACE(onLoss ? "lost" : "recognised");
        ImageTracker& tracker = MakeTracker();
        ImageTrackable& trackable = MakeTrackable(tracker, "Bedroom", {"NightStand", "Paint"});
        // Turns false when the component is destroyed. The plain reference dangles from then on
        // and must not be used after that Tick.
        const Ref<ImageTracker> alive(&tracker);
        TickUntilLoaded(tracker);
        auto destroy = [&tracker](ImageTarget&) { DestroyImmediate(&tracker); };
        if (onLoss) {
            source().Show("NightStand");
            source().Show("Paint");
            Tick();
            EXPECT_EQ(Take(), (Journal{"loaded", "Bedroom+NightStand", "Bedroom+Paint"}));
            // Runs after the journaling listener from MakeTrackable, so the first target is still
            // written down; the second is due in the same pass and must not appear.
            trackable.OnImageLost.AddListener(destroy);
            source().Hide("NightStand");
            source().Hide("Paint");
        } else {
            trackable.OnImageRecognized.AddListener(destroy);
            source().Show("NightStand");
            source().Show("Paint");
        }
        Tick();
        EXPECT_FALSE(alive);
        EXPECT_EQ(Take(), (onLoss ? Journal{"Bedroom-NightStand"} : Journal{"loaded", "Bedroom+NightStand"}));
        Tick();
        EXPECT_EQ(Take(), Journal{});
        // Destroying the component leaves the source's markers and the trackable's entity behind,
        // so both are cleared for the next round.
        source().HideAll();
        DestroyImmediate(&trackable.entity());
    }
}

// Destroying the tracker's whole entity, trackables and their targets with it, from the first listener
// of either callback: the later listeners still read the target they were handed, and the pass ends.
TEST_F(ImageTrackableTest, ListenerDestroyingTheTrackersEntityAtOnceLeavesTheTargetReadable) {
    for (const bool onLoss : {false, true}) {
        SCOPED_TRACE(onLoss ? "lost" : "recognised");
        ImageTracker& tracker = MakeTracker();
        ImageTrackable& trackable = MakeTrackable(tracker, "Bedroom", {"NightStand", "Paint"});
        MakeTrackable(tracker, "Also", {"NightStand"});
        const Ref<Entity> alive(&tracker.entity());
        TickUntilLoaded(tracker);
        EXPECT_EQ(Take(), Journal{"loaded"});
        // This reference points into the trackable, so it is good only until the Tick that
        // destroys the entity. By registration order the journal entry comes first, then the
        // destruction, then the read of the target.
        auto& callback = onLoss ? trackable.OnImageLost : trackable.OnImageRecognized;
        if (onLoss) {
            source().Show("NightStand");
            Tick();
            Take();
            source().Hide("NightStand");
        } else {
            source().Show("NightStand");
        }
        callback.AddListener([&tracker](ImageTarget&) { DestroyImmediate(&tracker.entity()); });
        callback.AddListener(
            [this](ImageTarget& t) { journal.push_back("then " + t.name + " " + std::to_string(t.id)); });
        Tick();
        EXPECT_FALSE(alive);
        EXPECT_EQ(Take(),
                  (Journal{onLoss ? "Bedroom-NightStand" : "Bedroom+NightStand", "then NightStand 1"}));
        EXPECT_EQ(log.Count(LogLevel::Error), 0u);
        Tick();
        EXPECT_EQ(Take(), Journal{});
        source().HideAll();
    }
}

// The warning comes without a Tick, and comparing the whole list also rules out a second one.
TEST_F(ImageTrackableTest, TrackableWithoutTrackerWarns) {
    Entity::Create("Loose").AddComponent<ImageTrackable>();
    EXPECT_EQ(
        log.Texts(LogLevel::Warning),
        std::vector<std::string>{"Loose (ImageTrackable) has no ImageTracker on its entity or above it; it "
                                 "recognises nothing."});
}

}  // namespace
}  // namespace engine::ar
