#include "game/ar/SplitPackagedFiles.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/FileIo.h"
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
        bool withTracker = true, bool settle = true) {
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
        if (settle) {
            lumora_tests::TickUntilTargetsIn();
        }
        return tracker.Get();
    }

    // Starts the game scene and steps frames, each one at least `pace` apart in real time, until the
    // copy has ended one way or the other; the number of frames stepped meanwhile.
    int StartAndWaitForTheCopy(std::chrono::milliseconds pace = std::chrono::milliseconds(0)) {
        const std::size_t errorsBefore = log.Count(LogLevel::Error);
        Start(lumora_tests::kTargetsPath, engine::ar::TargetSourceType::TargetCollectionResource, true,
              false);
        int frames = 0;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (log.Count(LogLevel::Error) == errorsBefore && !engine::Files::Exists(Cached()) &&
               std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(pace);
            Tick();
            ++frames;
        }
        return frames;
    }
    std::vector<std::string> ExtractErrors(const std::string& reason) const {
        return {"Couldn't extract the target collection file " + Packaged() + " from the packaged files.",
                reason};
    }
    // Files left in the cache folder of the collection, temporary ones included.
    static std::vector<std::string> CacheFolder() {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry :
             std::filesystem::directory_iterator(engine::Files::GetDirectoryName(Cached()), error)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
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

// A packaged file that never answers cannot stop the frame loop: the copy fails at the request's
// time-out, as any other failed read does, and the tracker goes on with its configured path.
TEST_F(SplitPackagedFilesTest, APackagedFileThatNeverAnswersFailsTheCopyWhileFramesGoOn) {
    std::filesystem::remove(Packaged());
    ASSERT_EQ(::mkfifo(Packaged().c_str(), 0600), 0);
    // Frames paced slower than game time, so that the request's own time-out comes first.
    EXPECT_GT(StartAndWaitForTheCopy(std::chrono::milliseconds(20)), 1);
    EXPECT_EQ(log.Texts(LogLevel::Error),
              ExtractErrors("cannot read " + Packaged() + ": no answer within 2 seconds"));
    EXPECT_FALSE(engine::Files::Exists(Cached()));
    ImageTracker& failed = *tracker;
    EXPECT_FALSE(failed.targetCollectionResource.useCustomUrl);
    EXPECT_EQ(failed.targetCollectionResource.targetPath, lumora_tests::kTargetsPath);
    EXPECT_TRUE(failed.targetsLoading()) << "the tracker reads the same pipe, with the same time-out";
    // Lets the abandoned reads finish.
    const int writer = ::open(Packaged().c_str(), O_WRONLY | O_NONBLOCK);
    EXPECT_GE(writer, 0);
    ::close(writer);
}

// A slow packaged file is copied once it comes, a frame loop later; one slower than the request's
// time-out fails the copy there; a request that does not end at its time-out meets the wait's own
// deadline. Whatever comes late is dropped, and the next start tries again.
TEST_F(SplitPackagedFilesTest, ASlowPackagedFileIsCopiedWhenItComesOrFailsAtTheDeadline) {
    struct Case {
        const char* label;
        double delay;  // < 0: never answers, whatever the time-out
        double endsAfter;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"slow", 1, 1, {}},
        {"slower than the time-out", 5, 2,
         ExtractErrors("cannot read " + Packaged() + ": no answer within 2 seconds")},
        {"never, time-out ignored", -1, SplitPackagedFiles::kWaitSeconds,
         ExtractErrors("the read did not finish in time")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove(Cached());
        log.Clear();
        engine::Services::testWeb()->ClearFailures();
        if (c.delay < 0) {
            engine::Services::testWeb()->Stall(PackagedUrl());
        } else {
            engine::Services::testWeb()->Delay(PackagedUrl(), c.delay);
        }
        const double sentAt = engine::Time::time();
        StartAndWaitForTheCopy();
        EXPECT_DOUBLE_EQ(engine::Time::time() - sentAt, c.endsAfter + lumora_tests::kFrame);
        EXPECT_EQ(log.Texts(LogLevel::Error), c.errors);
        const bool copied = c.errors.empty();
        EXPECT_EQ(engine::Files::Exists(Cached()), copied);
        EXPECT_EQ(tracker->targetCollectionResource.useCustomUrl, copied);
        Advance(6);
        EXPECT_EQ(engine::Files::Exists(Cached()), copied) << "a late answer is dropped";
        // The tracker reads from the copy, else from the same slow packaged file with its own time-out.
        EXPECT_EQ(tracker->targetsLoaded(), copied);
        EXPECT_EQ(tracker->targetsLoading(), c.delay < 0);
    }
    engine::Services::testWeb()->ClearFailures();
    ImageTracker& retried = *Start();
    EXPECT_EQ(retried.targetCollectionResource.targetPath, "file://" + Cached());
}

// A full disk while the copy is written: the copy fails with the reason, no part of the file is left
// for a later start to take for a good copy, the game goes on with the configured path, and the next
// start copies it whole.
TEST_F(SplitPackagedFilesTest, ADiskFullWhileTheCopyIsWrittenLeavesNoPartOfIt) {
    engine::fileio::SetDiskSpaceForTests(10);
    ImageTracker& failed = *Start();
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>{
                  "Couldn't write the target collection file to the cache at " + Cached() + ".",
                  Cached() + ": No space left on device"}));
    EXPECT_FALSE(engine::Files::Exists(Cached()));
    EXPECT_EQ(CacheFolder(), std::vector<std::string>{}) << "no temporary file either";
    EXPECT_FALSE(failed.targetCollectionResource.useCustomUrl);
    EXPECT_TRUE(failed.targetsLoaded());
    Frames(3);
    EXPECT_TRUE(failed.IsActiveAndEnabled());

    engine::fileio::SetDiskSpaceForTests(std::nullopt);
    log.Clear();
    ImageTracker& retried = *Start();
    EXPECT_EQ(engine::Files::ReadAllText(Cached()), std::string(lumora_tests::kTargets));
    EXPECT_EQ(retried.targetCollectionResource.targetPath, "file://" + Cached());
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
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
