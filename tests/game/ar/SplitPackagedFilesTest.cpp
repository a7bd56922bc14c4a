#include "game/ar/SplitPackagedFiles.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/WebRequestService.h"
#include "tests/game/ar/TrackingRig.h"

namespace {

using engine::Application;
using engine::Entity;
using engine::LogLevel;
using engine::ar::ImageTracker;

class SplitPackagedFilesTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        lumora_tests::WritePackagedTargets();
    }
    void TearDown() override {
        lumora_tests::RemoveTestFiles();
        RuntimeTest::TearDown();
    }

    static std::string Packaged() {
        return Application::streamingAssetsPath() + "/" + lumora_tests::kTargetsPath;
    }
    static std::string Cached() {
        return Application::temporaryCachePath() + "/" + lumora_tests::kTargetsPath;
    }
    static std::string PackagedUrl() { return "file://" + Packaged(); }

    // One start of the game scene that holds the tracker: a fresh tracker with the configured path.
    ImageTracker* Start(
        const std::string& path = lumora_tests::kTargetsPath,
        engine::ar::TargetSourceType type = engine::ar::TargetSourceType::TargetCollectionResource,
        bool withTracker = true) {
        tracker.Reset();
        LoadScene("Game", [&] {
            Entity& e = Entity::Create("Image Tracker");
            if (withTracker) {
                ImageTracker& made = e.AddComponent<ImageTracker>();
                made.targetSourceType = type;
                made.targetCollectionResource.targetPath = path;
                made.OnTargetsLoaded.AddListener([this] { ++loads; });
                tracker = &made;
            }
            e.AddComponent<SplitPackagedFiles>();
        });
        Tick();
        return tracker.Get();
    }

    engine::Ref<ImageTracker> tracker;
    int loads = 0;
};

TEST_F(SplitPackagedFilesTest, FirstStartCopiesTheCollectionAndLaterStartsUseTheCopyUnchanged) {
    ASSERT_FALSE(engine::Files::Exists(Cached()));
    ImageTracker& first = *Start();
    EXPECT_EQ(engine::Files::ReadAllText(Cached()), std::string(lumora_tests::kTargets));
    EXPECT_TRUE(first.targetCollectionResource.useCustomUrl);
    EXPECT_EQ(first.targetCollectionResource.targetPath, "file://" + Cached());
    EXPECT_TRUE(first.targetsLoaded());
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(engine::Services::testWeb()->requestCount(PackagedUrl()), 1);

    // A newer packaged file does not refresh the cached copy.
    lumora_tests::WritePackagedTargets("lumora-targets 1\nPaint 2\n");
    ImageTracker& second = *Start();
    EXPECT_EQ(engine::Services::testWeb()->requestCount(PackagedUrl()), 1) << "no second read";
    EXPECT_EQ(engine::Files::ReadAllText(Cached()), std::string(lumora_tests::kTargets));
    EXPECT_EQ(second.targetCollectionResource.targetPath, "file://" + Cached());
    ASSERT_TRUE(second.targetsLoaded());
    EXPECT_NE(second.targets().FindByName("NightStand"), nullptr);
    EXPECT_EQ(second.targets().FindByName("Paint"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(SplitPackagedFilesTest, AFailedCopyLogsTwoErrorsKeepsThePathAndIsRetriedOnTheNextStart) {
    struct Failure {
        engine::WebRequestResult result;
        const char* error;
    };
    for (const Failure& f : {Failure{engine::WebRequestResult::ConnectionError, "cannot connect"},
                             Failure{engine::WebRequestResult::ProtocolError, "HTTP/1.1 404 Not Found"},
                             Failure{engine::WebRequestResult::DataProcessingError, "truncated"}}) {
        SCOPED_TRACE(f.error);
        log.Clear();
        engine::Services::testWeb()->ForceFailure(PackagedUrl(), f.result, f.error);
        ImageTracker& failed = *Start();
        EXPECT_EQ(log.Texts(LogLevel::Error),
                  (std::vector<std::string>{"Couldn't extract the target collection file " + Packaged() +
                                                " from the packaged files.",
                                            f.error}));
        EXPECT_FALSE(engine::Files::Exists(Cached()));
        EXPECT_FALSE(failed.targetCollectionResource.useCustomUrl);
        EXPECT_EQ(failed.targetCollectionResource.targetPath, lumora_tests::kTargetsPath);
        engine::Services::testWeb()->ClearFailures();
    }

    const int before = engine::Services::testWeb()->requestCount(PackagedUrl());
    ImageTracker& retried = *Start();
    EXPECT_EQ(engine::Services::testWeb()->requestCount(PackagedUrl()), before + 1);
    EXPECT_TRUE(engine::Files::Exists(Cached()));
    EXPECT_EQ(retried.targetCollectionResource.targetPath, "file://" + Cached());
}

// A packaged file that never answers makes the copy fail at the request's time-out, as any other
// failed read does, instead of hanging the game.
TEST_F(SplitPackagedFilesTest, APackagedFileThatNeverAnswersCountsAsAFailedCopy) {
    std::filesystem::remove(Packaged());
    ASSERT_EQ(::mkfifo(Packaged().c_str(), 0600), 0);
    ImageTracker& failed = *Start();
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{
                  "Couldn't extract the target collection file " + Packaged() + " from the packaged files.",
                  "cannot read " + Packaged() + ": no answer within 2 seconds"}));
    EXPECT_FALSE(engine::Files::Exists(Cached()));
    EXPECT_FALSE(failed.targetCollectionResource.useCustomUrl);
    EXPECT_EQ(failed.targetCollectionResource.targetPath, lumora_tests::kTargetsPath);
    // Lets the abandoned read finish.
    const int writer = ::open(Packaged().c_str(), O_WRONLY | O_NONBLOCK);
    EXPECT_GE(writer, 0);
    ::close(writer);
}

TEST_F(SplitPackagedFilesTest, WithoutACollectionFileItLeavesTheTrackerAlone) {
    struct Case {
        const char* label;
        std::string path;
        engine::ar::TargetSourceType type;
        bool withTracker;
        std::string error;
    };
    const Case cases[] = {
        {"no tracker", lumora_tests::kTargetsPath, engine::ar::TargetSourceType::TargetCollectionResource,
         false, "No image tracker found!"},
        {"cloud source", lumora_tests::kTargetsPath, engine::ar::TargetSourceType::CloudRecognitionService,
         true, "The image tracker doesn't use a target collection resource."},
        {"leaves the packaged folder", "../outside.txt",
         engine::ar::TargetSourceType::TargetCollectionResource, true,
         "The target collection path \"../outside.txt\" leaves the packaged files; it is not copied into the "
         "cache."},
        {"absolute", "/tmp/outside.txt", engine::ar::TargetSourceType::TargetCollectionResource, true,
         "The target collection path \"/tmp/outside.txt\" leaves the packaged files; it is not copied into "
         "the cache."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        log.Clear();
        Start(c.path, c.type, c.withTracker);
        EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{c.error});
        if (ImageTracker* t = tracker.Get()) {
            EXPECT_EQ(t->targetCollectionResource.targetPath, c.path);
            EXPECT_FALSE(t->targetCollectionResource.useCustomUrl);
        }
        EXPECT_FALSE(engine::Files::Exists(Application::temporaryCachePath() + "/../outside.txt"));
        EXPECT_FALSE(engine::Files::Exists(Application::temporaryCachePath() + "/tmp/outside.txt"));
        EXPECT_FALSE(engine::Files::Exists(Cached()));
    }
}

}  // namespace
