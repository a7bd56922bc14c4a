#include "game/core/CheatManager.h"

#include <gtest/gtest.h>

#include "engine/testing.h"

namespace {

using engine::Entity;

class CheatManagerTest : public engine::testing::RuntimeTest {};

TEST_F(CheatManagerTest, TheCheatCanvasIsShownOnlyInDebugBuilds) {
    Entity* canvas = nullptr;
    Entity* container = nullptr;
    LoadScene("Orlith - MainScene", [&] {
        canvas = &Entity::Create("Cheat Canvas");
        container = &Entity::Create("Buttons", canvas);
        auto& manager = Entity::Create("Cheat Manager").AddComponent<CheatManager>();
        manager._cheatCanvas = canvas;
        manager._buttonContainer = container;
    });
    EXPECT_EQ(canvas->activeSelf(), CheatManager::CheatsAvailable);
    EXPECT_TRUE(container->activeSelf());
#ifdef NDEBUG
    EXPECT_FALSE(CheatManager::CheatsAvailable);
#else
    EXPECT_TRUE(CheatManager::CheatsAvailable);
#endif
}

}  // namespace
