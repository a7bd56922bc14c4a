/*
 * Checks the exact log lines written by the components that listen to the SDK, the image tracker
 * and the trackable. Build wires these writers with persistent listeners, then the AR components
 * run with a scripted marker source or a failing camera, and the log is compared. Successes give
 * one info line and failures give two error lines, a fixed text followed by the error's own
 * message.
 */
#include "game/ar/TrackerLogEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/ar/TrackingRig.h"

namespace {

using engine::Entity;
using engine::LogLevel;
using engine::LogLine;
using namespace engine::ar;

// Needs no TrackingManager or TrackerHandler: without a handler nothing disables the tracker when
// the scene starts, so it loads targets and reports markers unaided.
class TrackerLogEventsTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        lumora_tests::WritePackagedTargets();
    }
    void TearDown() override {
        lumora_tests::RemoveTestFiles();
        RuntimeTest::TearDown();
    }

    // The SDK, a tracker and a trackable, each with its log writer bound as the scenes bind them.
    void Build(const std::string& targetsPath) {
        // Listeners are bound inside the scene callback, next to the creation of their components,
        // so that they are in place for the callbacks of the first frames.
        LoadScene("Game", [&] {
            Entity& rig = Entity::Create("AR Camera");
            auto& sdk = rig.AddComponent<TrackerSdk>();
            auto& sdkLog = rig.AddComponent<TrackerSdkEvents>();
            sdk.OnSdkInitialized.AddPersistentListener(&sdkLog, &TrackerSdkEvents::OnSdkInitialized);
            sdk.OnCameraOpened.AddPersistentListener(&sdkLog, &TrackerSdkEvents::OnCameraOpened);
            sdk.OnCameraError.AddPersistentListener(&sdkLog, &TrackerSdkEvents::OnCameraError);

            Entity& trackerEntity = Entity::Create("Tracker");
            auto& tracker = trackerEntity.AddComponent<ImageTracker>();
            // The path decides the outcome: the packaged file loads, while a path with no file
            // leads to the loading error.
            tracker.targetCollectionResource.targetPath = targetsPath;
            auto& trackerLog = trackerEntity.AddComponent<ImageTrackerEvents>();
            tracker.OnTargetsLoaded.AddPersistentListener(&trackerLog, &ImageTrackerEvents::OnTargetsLoaded);
            tracker.OnErrorLoadingTargets.AddPersistentListener(&trackerLog,
                                                                &ImageTrackerEvents::OnErrorLoadingTargets);
            tracker.OnInitializationError.AddPersistentListener(&trackerLog,
                                                                &ImageTrackerEvents::OnInitializationError);

            // The trackable is a child of the tracker's entity, the same layout BuildMarker uses.
            Entity& trackableEntity = Entity::Create("Mirror", &trackerEntity);
            auto& trackable = trackableEntity.AddComponent<ImageTrackable>();
            // Has to match a name in the packaged target list and the name given to the marker
            // source, or no found line is written.
            trackable.targetNames = {"Mirror"};
            auto& trackableLog = trackableEntity.AddComponent<ImageTrackableEvents>();
            trackable.OnImageRecognized.AddPersistentListener(&trackableLog,
                                                              &ImageTrackableEvents::OnImageRecognized);
            trackable.OnImageLost.AddPersistentListener(&trackableLog, &ImageTrackableEvents::OnImageLost);
        });
    }
};

TEST_F(TrackerLogEventsTest, WritesTheSdkCallbacksWithTheProductName) {
    Build(lumora_tests::kTargetsPath);
    // The marker is shown only once the targets are in, so the loading line comes before the found
    // line.
    lumora_tests::TickUntilTargetsIn();
    auto& source = *MarkerSource::Scripted();
    source.Show("Mirror");
    // Showing and hiding get a frame each, because a marker hidden again before the tick would
    // never be seen by the tracker.
    Tick();
    source.Hide("Mirror");
    Tick();
    // Compares the whole log, so an extra line or a changed order fails too. The texts are exact,
    // down to the lost line having no full stop.
    EXPECT_EQ(log.lines(), (std::vector<LogLine>{
                               {LogLevel::Info, "Lumora AR - SDK initialized."},
                               {LogLevel::Info, "Lumora AR - Camera successfully opened."},
                               {LogLevel::Info, "Lumora AR - Targets successfully loaded."},
                               {LogLevel::Info, "Lumora AR - Found trackable Mirror."},
                               {LogLevel::Info, "Lumora AR - Lost trackable Mirror"},
                           }));
}

TEST_F(TrackerLogEventsTest, FailuresGiveTwoErrorLinesTheSecondWithTheMessage) {
    // Installed before Build, so the SDK meets the failing camera when it starts.
    CameraService::Install(std::make_unique<TestCameraService>())
        .FailOpeningWith({Error::kNoCamera, "No camera."});
    Build("game-ar-tests/missing.txt");
    // The helper waits for loading to end, not to succeed, so it also returns after a missing
    // file.
    lumora_tests::TickUntilTargetsIn();
    const auto errors = log.Texts(LogLevel::Error);
    // Stops the test here on a wrong count, since the lines below index the list up to 3.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "Lumora AR - Couldn't open camera.");
    EXPECT_EQ(errors[1], "Lumora AR - No camera.");
    EXPECT_EQ(errors[2], "Lumora AR - Couldn't load targets.");
    // A result of 0 from rfind with position 0 means the line starts with this text. What follows
    // is left open and printed on failure.
    EXPECT_EQ(errors[3].rfind("Lumora AR - Couldn't read target collection file ", 0), 0u) << errors[3];

    log.Clear();
    ImageTrackerEvents& trackerLog = *engine::FindObjectOfType<ImageTrackerEvents>();
    // Called directly with a made-up error, because neither scene setup here makes the tracker
    // fail to initialize.
    trackerLog.OnInitializationError({Error::kUnsupportedTargetSource, "No cloud."});
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{"Lumora AR - Couldn't initialize image tracker.",
                                        "Lumora AR - No cloud."}));
}

}  // namespace
