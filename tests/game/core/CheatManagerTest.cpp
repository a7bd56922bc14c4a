/*
 * Loads a scene with the cheat canvas wired shown, then hidden, and checks that a frame with the
 * manager changes neither.
 */
#include "game/core/CheatManager.h"

#include <gtest/gtest.h>

#include "engine/testing.h"

namespace {

using engine::Entity;

class CheatManagerTest : public engine::testing::RuntimeTest {};

TEST_F(CheatManagerTest, LeavesTheCheatCanvasAsTheSceneWiredIt) {
    ForEachCase({true, false}, [&](const bool& shown) {
        SCOPED_TRACE(shown);
        Entity* canvas = nullptr;
        Entity* container = nullptr;
        LoadScene("Orlith - MainScene", [&] {
            canvas = &Entity::Create("Cheat Canvas");
            container = &Entity::Create("Buttons", canvas);
            canvas->SetActive(shown);
            auto& manager = Entity::Create("Cheat Manager").AddComponent<CheatManager>();
            manager._cheatCanvas = canvas;
            manager._buttonContainer = container;
        });
        Tick();
        EXPECT_EQ(canvas->activeSelf(), shown);
        // activeSelf is the container's own switch, so it stays true even when the parent canvas
        // is inactive.
        EXPECT_TRUE(container->activeSelf());
        EXPECT_TRUE(log.lines().empty());
    });
}

}  // namespace
