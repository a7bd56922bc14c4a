/*
 * Checks how the component registered in ImageTrackerData::instance lives through scene loads
 * while later copies of it come and go. Each test builds its components inside the LoadScene
 * callback and keeps engine::Ref handles, which turn false once their object is destroyed, so the
 * checks after the next load show what survived. One test follows the last target through a load,
 * the other follows trackerEvent as it passes from a later copy to the registered component.
 */
#include "game/ar/ImageTrackerData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing.h"
#include "tests/game/ar/Live.h"

namespace {

using engine::Entity;
using lumora_tests::Live;
using Tarvix::Lumora::AR::ImageTracking::ImageTrackerAREvents;

class ImageTrackerDataTest : public engine::testing::RuntimeTest {};

TEST_F(ImageTrackerDataTest, FirstOneSurvivesSceneChangesAndKeepsTheLastTarget) {
    engine::Ref<ImageTrackerData> first;
    engine::Ref<Entity> root;
    LoadScene("Menu", [&] {
        Entity& e = Entity::Create("Image Tracker Data");
        first = &e.AddComponent<ImageTrackerData>();
        // The events share the entity of the data, so they survive the load together with it. In
        // the next test they sit on a marker entity and go with their scene.
        Live(first).trackerEvent = &e.AddComponent<ImageTrackerAREvents>();
        root = &Entity::Create("NightStand");
    });
    EXPECT_EQ(ImageTrackerData::instance.Get(), first.Get());
    EXPECT_FALSE(Live(first).target.has_value());

    // This overload stores the target it is given, and a later call replaces an earlier one:
    // NightStand 1, then Mirror 4, leaves Mirror.
    Live(first).GetComponent(engine::ar::ImageTarget{"NightStand", 1, root, {}});
    Live(first).GetComponent(engine::ar::ImageTarget{"Mirror", 4, root, {}});

    engine::Ref<ImageTrackerData> second;
    LoadScene("Game", [&] { second = &Entity::Create("Copy").AddComponent<ImageTrackerData>(); });
    EXPECT_FALSE(second);
    EXPECT_NE(Entity::Find("Copy"), nullptr) << "only the component goes";
    ASSERT_TRUE(first) << "it survived the single load";
    EXPECT_EQ(ImageTrackerData::instance.Get(), first.Get());
    ASSERT_TRUE(Live(first).target.has_value());
    EXPECT_EQ(Live(first).target->name, "Mirror");
    EXPECT_EQ(Live(first).target->augmentationRoot.Get(), nullptr) << "its root went with the menu scene";
    EXPECT_TRUE(Live(first).trackerEvent);
    EXPECT_NE(Live(first).GetComponent<ImageTrackerAREvents>(), nullptr);
}

// Each game scene brings its own tracker events; the copy that comes with it hands them over, so the
// data kept for the run reports through the events of the scene being played.
TEST_F(ImageTrackerDataTest, ALaterCopyHandsItsTrackerEventToTheRegisteredOne) {
    // Loads a game scene with its own data component and, if asked, tracker events on a separate
    // entity. The result is an empty Ref when withEvents is false.
    const auto loadGame = [this](const std::string& scene, bool withEvents) {
        engine::Ref<ImageTrackerAREvents> events;
        LoadScene(scene, [&] {
            Entity& data = Entity::Create("Image Tracker Data");
            auto& component = data.AddComponent<ImageTrackerData>();
            if (withEvents) {
                events = &Entity::Create("Marker 12 - TrapDoor").AddComponent<ImageTrackerAREvents>();
                component.trackerEvent = events;
            }
        });
        return events;
    };
    const engine::Ref<ImageTrackerAREvents> firstEvents = loadGame("Orlith - MainScene", true);
    // Kept raw to compare identity across loads; it is dereferenced again only after an ASSERT_EQ
    // has shown that it is still the registered instance.
    ImageTrackerData* registered = ImageTrackerData::instance.Get();
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->trackerEvent.Get(), firstEvents.Get());

    const engine::Ref<ImageTrackerAREvents> secondEvents = loadGame("Orlith - MainScene", true);
    EXPECT_FALSE(firstEvents) << "the first game's events went with its scene";
    ASSERT_EQ(ImageTrackerData::instance.Get(), registered);
    ASSERT_TRUE(secondEvents);
    EXPECT_EQ(registered->trackerEvent.Get(), secondEvents.Get());
    // The log has not been cleared since the start, so this covers both loads with events.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);

    // A copy without tracker events hands nothing over and says so.
    loadGame("Haunted - MainScene", false);
    ASSERT_EQ(ImageTrackerData::instance.Get(), registered);
    EXPECT_EQ(registered->trackerEvent.Get(), nullptr) << "the second game's events went with it";
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning),
              std::vector<std::string>{"[ImageTrackerData] The copy on Image Tracker Data has no tracker "
                                       "event to hand over: skipped."});
}

}  // namespace
