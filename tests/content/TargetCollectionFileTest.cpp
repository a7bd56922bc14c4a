// The shipped target collection, read the way the game reads it: copied out of the packaged files
// into the cache, then loaded by the image tracker, one target per printed card.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/ar/ar.h"
#include "engine/platform/TestApplication.h"
#include "engine/testing.h"
#include "game/ar/MarkerType.h"
#include "game/ar/SplitPackagedFiles.h"
#include "tests/game/ar/TrackingRig.h"

namespace {

using engine::Entity;
using engine::ar::ImageTrackable;
using engine::ar::ImageTracker;

constexpr const char* kTargetsPath = "Targets/lumora.targets";

class TargetCollectionFileTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        engine::Services::testApplication()->setStreamingAssetsPath(LUMORA_PACKAGED_DIR);
    }
    void TearDown() override {
        std::filesystem::remove_all(engine::Application::temporaryCachePath() + "/Targets");
        RuntimeTest::TearDown();
    }

    static std::string TargetName(int id) {
        const std::string number = std::to_string(id);
        return "Marker" + std::string(number.size() < 2 ? "0" : "") + number;
    }
};

TEST_F(TargetCollectionFileTest, TheTrackerLoadsOneTargetPerMarkerNamedAfterItsNumber) {
    ImageTracker* tracker = nullptr;
    ImageTrackable* trackable = nullptr;
    LoadScene("Game", [&] {
        Entity& e = Entity::Create("Image Tracker");
        tracker = &e.AddComponent<ImageTracker>();
        tracker->targetCollectionResource.targetPath = kTargetsPath;
        e.AddComponent<SplitPackagedFiles>();
        trackable = &Entity::Create("Marker 12 - Trapdoor", &e).AddComponent<ImageTrackable>();
        trackable->targetNames = {"Marker12"};
    });
    lumora_tests::TickUntilTargetsIn();

    ASSERT_TRUE(tracker->targetsLoaded()) << (tracker->loadError() ? tracker->loadError()->message : "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    // Read from the copy in the cache, as on a phone.
    EXPECT_TRUE(tracker->targetCollectionResource.useCustomUrl);
    const auto& targets = tracker->targets().targets();
    ASSERT_EQ(targets.size(), 17u);
    for (int id = 0; id < 17; ++id) {
        SCOPED_TRACE(ToString(static_cast<MarkerType>(id)));
        const auto* target = tracker->targets().FindById(id);
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->name, TargetName(id));
    }

    // A detector reports markers by their number: the trapdoor card reaches the trapdoor's trackable.
    engine::ar::MarkerSource::Scripted()->ShowId(static_cast<int>(MarkerType::TrapDoor));
    Tick();
    EXPECT_TRUE(trackable->IsTracking("Marker12"));
}

}  // namespace
