#include "game/ar/ImageTrackerData.h"

#include <gtest/gtest.h>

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
        Live(first).trackerEvent = &e.AddComponent<ImageTrackerAREvents>();
        root = &Entity::Create("NightStand");
    });
    EXPECT_EQ(ImageTrackerData::instance.Get(), first.Get());
    EXPECT_FALSE(Live(first).target.has_value());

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

}  // namespace
