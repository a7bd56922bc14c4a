#pragma once
// A fresh runtime with a target collection in the packaged folder, a scripted marker source and a
// journal of the SDK's callbacks, for the AR SDK tests.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ar/ar.h"
#include "engine/testing.h"

namespace engine::ar {

class ArTest : public engine::testing::RuntimeTest {
  protected:
    using Journal = std::vector<std::string>;

    static constexpr const char* kTargetsPath = "ar-tests/targets.txt";
    static constexpr const char* kTargets =
        "lumora-targets 1\n"
        "NightStand 1\n"
        "Paint 2\n"
        "Mirror 4\n";

    void SetUp() override {
        RuntimeTest::SetUp();
        WritePackaged(kTargetsPath, kTargets);
    }
    void TearDown() override {
        std::filesystem::remove_all(Application::streamingAssetsPath() + "/ar-tests");
        std::filesystem::remove_all(Application::temporaryCachePath() + "/ar-tests");
        RuntimeTest::TearDown();
    }

    static void WritePackaged(const std::string& path, const std::string& text) {
        const std::string full = Application::streamingAssetsPath() + "/" + path;
        ASSERT_TRUE(Files::CreateDirectory(Files::GetDirectoryName(full)));
        ASSERT_TRUE(Files::WriteAllText(full, text));
    }

    static ScriptedMarkerSource& source() { return *MarkerSource::Scripted(); }

    ImageTracker& MakeTracker(Entity* parent = nullptr, const std::string& path = kTargetsPath) {
        Entity& e = Entity::Create("Tracker", parent);
        ImageTracker& tracker = e.AddComponent<ImageTracker>();
        tracker.targetCollectionResource.targetPath = path;
        tracker.OnTargetsLoaded.AddListener([this] { journal.push_back("loaded"); });
        tracker.OnErrorLoadingTargets.AddListener([this](const Error& error) {
            journal.push_back("load error " + std::to_string(error.code) + ": " + error.message);
        });
        tracker.OnInitializationError.AddListener([this](const Error& error) {
            journal.push_back("init error " + std::to_string(error.code) + ": " + error.message);
        });
        return tracker;
    }

    // Journals "<entity>+<target>" when recognised and "<entity>-<target>" when lost.
    ImageTrackable& MakeTrackable(ImageTracker& tracker, const std::string& name,
                                  std::vector<std::string> names) {
        ImageTrackable& trackable = Entity::Create(name, &tracker.entity()).AddComponent<ImageTrackable>();
        trackable.targetNames = std::move(names);
        trackable.OnImageRecognized.AddListener(
            [this, name](ImageTarget& t) { journal.push_back(name + "+" + t.name); });
        trackable.OnImageLost.AddListener(
            [this, name](ImageTarget& t) { journal.push_back(name + "-" + t.name); });
        return trackable;
    }

    Journal Take() { return std::exchange(journal, {}); }

    // Ticks until the tracker's load has ended: its file request answers in a later frame, and the
    // targets are in after that frame's routines.
    void TickUntilLoaded(const ImageTracker& tracker) {
        for (int frame = 0;
             frame < 16 && (tracker.targetsLoading() || !(tracker.targetsLoaded() || tracker.loadError()));
             ++frame) {
            Tick();
        }
        ASSERT_FALSE(tracker.targetsLoading()) << "the targets never came in";
    }

    Journal journal;
};

}  // namespace engine::ar
