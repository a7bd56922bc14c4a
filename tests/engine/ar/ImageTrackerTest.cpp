/*
 * Checks where a tracker gets its collection from: the packaged folder, a cached copy named while
 * the scene wakes, or a new path after ReloadTargets, and which error it reports when that fails.
 * Paths and source types are assigned after the component is added, so the tests rely on the load
 * reading them later. TickUntilLoaded waits for the load to end, and one further Tick lets
 * recognition use the new targets.
 */
#include "engine/ar/ImageTracker.h"

#include <gtest/gtest.h>

#include "engine/platform/TestApplication.h"
#include "tests/engine/ar/ArTest.h"

namespace engine::ar {
namespace {

class ImageTrackerTest : public ArTest {};

TEST_F(ImageTrackerTest, LoadsItsTargetCollectionOrReportsWhyNot) {
    WritePackaged("ar-tests/bad.txt", "lumora-targets 1\nNightStand 1\nPaint\n");
    const std::string packaged = Application::streamingAssetsPath();
    struct Case {
        const char* label;
        std::string path;
        TargetSourceType source = TargetSourceType::TargetCollectionResource;
        bool android = false;
        Journal expected;
    };
    // Failing cases expect the error by itself, since the visible NightStand has nothing to match.
    // Code 200 covers a path that is unset or unreadable and 201 a file that does not parse, while
    // 300 arrives through the initialization callback.
    const Case cases[] = {
        {"packaged",
         kTargetsPath,
         TargetSourceType::TargetCollectionResource,
         false,
         {"loaded", "T+NightStand"}},
        {"packaged, read as on a phone",
         kTargetsPath,
         TargetSourceType::TargetCollectionResource,
         true,
         {"loaded", "T+NightStand"}},
        {"missing",
         "ar-tests/missing.txt",
         TargetSourceType::TargetCollectionResource,
         false,
         {"load error 200: Couldn't read target collection file " + packaged +
          "/ar-tests/missing.txt: No such file or directory"}},
        {"malformed",
         "ar-tests/bad.txt",
         TargetSourceType::TargetCollectionResource,
         false,
         {"load error 201: bad.txt line 3: expected 'name id'"}},
        {"no path",
         "",
         TargetSourceType::TargetCollectionResource,
         false,
         {"load error 200: No target collection file is set."}},
        {"cloud",
         kTargetsPath,
         TargetSourceType::CloudRecognitionService,
         false,
         {"init error 300: Cloud recognition is not available: Tracker (ImageTracker) needs a target "
          "collection "
          "resource."}},
    };
    // Shown before a tracker exists and left in view for all cases, so a successful load finds it
    // at the next Tick.
    source().Show("NightStand");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Services::testApplication()->setPlatform(c.android ? RuntimePlatform::Android
                                                           : RuntimePlatform::LinuxPlayer);
        ImageTracker& tracker = MakeTracker(nullptr, c.path);
        tracker.targetSourceType = c.source;
        MakeTrackable(tracker, "T", {"NightStand"});
        TickUntilLoaded(tracker);
        Tick();
        EXPECT_EQ(Take(), c.expected);
        // Holds for the cloud case too: its initialization error must also show in loadError,
        // which is what lets TickUntilLoaded stop before its 16 frames are used up.
        EXPECT_EQ(tracker.targetsLoaded(), !tracker.loadError().has_value());
        DestroyImmediate(&tracker.entity());
    }
}

// Points its entity's tracker at a cached copy of the collection as soon as it wakes, the way the
// game serves the tracker from the cache folder.
class RedirectToCache : public Behaviour {
  public:
    // The test sets this on the component AddComponent returns, so Awake has to come later, when
    // the scene wakes.
    bool disableTracker = false;

  protected:
    void Awake() override {
        const std::string copy = Application::temporaryCachePath() + "/ar-tests/targets.txt";
        EXPECT_TRUE(Files::CreateDirectory(Files::GetDirectoryName(copy)));
        EXPECT_TRUE(Files::WriteAllText(copy, "lumora-targets 1\nDoor 8\n"));
        // The tracker must be on the same entity, as the pointer is used directly.
        ImageTracker* tracker = GetComponent<ImageTracker>();
        tracker->targetCollectionResource.useCustomUrl = true;
        tracker->targetCollectionResource.targetPath = "file://" + copy;
        if (disableTracker) {
            tracker->SetEnabled(false);
        }
    }
};

TEST_F(ImageTrackerTest, PathRedirectedWhileItsSceneWakesIsTheOneLoaded) {
    for (const bool disabledAtInit : {false, true}) {
        SCOPED_TRACE(disabledAtInit ? "disabled at init" : "enabled");
        // Clears the previous round's scene and markers, which is why Door is shown again below.
        Runtime::Instance().Reset();
        ImageTracker* tracker = nullptr;
        LoadScene("Game", [&] {
            tracker = &MakeTracker();
            tracker->entity().AddComponent<RedirectToCache>().disableTracker = disabledAtInit;
            MakeTrackable(*tracker, "Hall", {"Door"});
        });
        source().Show("Door");
        // A tracker disabled in Awake neither loads nor reports; enabling it starts the load, with
        // the redirected path.
        if (disabledAtInit) {
            Tick();
            EXPECT_EQ(Take(), Journal{});
            tracker->SetEnabled(true);
        }
        TickUntilLoaded(*tracker);
        Tick();
        // Door is listed in the cached copy and not in the default collection, so this entry
        // proves which file was read.
        EXPECT_EQ(Take(), (Journal{"loaded", "Hall+Door"}));
        ASSERT_EQ(tracker->targets().targets().size(), 1u);
        EXPECT_EQ(tracker->targets().targets()[0].id, 8);
    }
}

TEST_F(ImageTrackerTest, ReloadingReadsTheNewPathAndLosesTargetsNoLongerListed) {
    ImageTracker& tracker = MakeTracker();
    ImageTrackable& trackable = MakeTrackable(tracker, "Room", {"NightStand", "Door"});
    TickUntilLoaded(tracker);
    source().Show("NightStand");
    source().Show("Door");
    Tick();
    // Door is visible and followed, but the first collection lacks it, so it stays unreported
    // until the reload.
    ASSERT_EQ(Take(), (Journal{"loaded", "Room+NightStand"}));

    WritePackaged("ar-tests/doors.txt", "lumora-targets 1\nDoor 8\n");
    tracker.targetCollectionResource.targetPath = "ar-tests/doors.txt";
    Tick();
    EXPECT_EQ(Take(), Journal{}) << "a new path waits for ReloadTargets";
    tracker.ReloadTargets();
    EXPECT_TRUE(tracker.targetsLoading());
    TickUntilLoaded(tracker);
    EXPECT_EQ(Take(), Journal{"loaded"}) << "the targets it has are still recognised meanwhile";
    Tick();
    // The pass after the load drops NightStand, which is no longer listed, before it takes up
    // Door.
    EXPECT_EQ(Take(), (Journal{"Room-NightStand", "Room+Door"}));
    EXPECT_EQ(trackable.TrackedNames(), std::vector<std::string>{"Door"});
}

}  // namespace
}  // namespace engine::ar
