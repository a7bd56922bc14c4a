#include "game/core/GameManager.h"

#include <gtest/gtest.h>

#include "engine/testing.h"
#include "tests/game/ar/Live.h"

namespace {

using lumora_tests::Live;
using engine::Entity;

class GameManagerTest : public engine::testing::RuntimeTest {};

TEST_F(GameManagerTest, AFreshGameStartsInOrlithWithNoEndTimeAndTimeNotExceeded) {
    engine::Ref<GameManager> manager;
    LoadScene("Boot", [&] { manager = &Entity::Create("Game Manager").AddComponent<GameManager>(); });
    ASSERT_EQ(GameManager::Instance(), manager.Get());
    EXPECT_EQ(Live(manager).Level(), ARLevel::Orlith);
    EXPECT_EQ(Live(manager).EndTime(), "");
    EXPECT_FALSE(Live(manager).HasExceededAllowedGameTime());
    Live(manager).SetLevel(ARLevel::Tutorial);
    EXPECT_EQ(Live(manager).Level(), ARLevel::Tutorial);
}

TEST_F(GameManagerTest, ALaterSceneCopyRemovesItsComponentAndTheFirstKeepsItsState) {
    engine::Ref<GameManager> first;
    LoadScene("Boot", [&] { first = &Entity::Create("Game Manager").AddComponent<GameManager>(); });
    Live(first).SetLevel(ARLevel::Haunted);

    engine::Ref<GameManager> copy;
    LoadScene("Menu", [&] {
        copy = &Entity::Create("Menu Game Manager").AddComponent<GameManager>();
        Live(copy).level = ARLevel::Tutorial;
    });
    EXPECT_FALSE(copy);
    EXPECT_NE(Entity::Find("Menu Game Manager"), nullptr) << "its entity stays";
    ASSERT_TRUE(first) << "the first one survived the single load";
    EXPECT_EQ(GameManager::Instance(), first.Get());
    EXPECT_EQ(GameManager::Instance()->Level(), ARLevel::Haunted);
    EXPECT_TRUE(log.lines().empty()) << "silently";

    // Once the registered one is destroyed, the next one takes over.
    engine::Destroy(Live(first).entity());
    Tick();
    EXPECT_EQ(GameManager::Instance(), nullptr);
    LoadScene("Next", [&] { copy = &Entity::Create("Next Game Manager").AddComponent<GameManager>(); });
    EXPECT_EQ(GameManager::Instance(), copy.Get());
}

TEST_F(GameManagerTest, LevelNamesReadBack) {
    for (const ARLevel level : {ARLevel::Tutorial, ARLevel::Haunted, ARLevel::Orlith}) {
        EXPECT_EQ(engine::TryParse<ARLevel>(ToString(level)), level);
    }
    EXPECT_EQ(std::string(ToString(ARLevel::Haunted)), "Haunted");
    EXPECT_EQ(static_cast<int>(ARLevel::Orlith), 2);
    EXPECT_EQ(engine::TryParse<ARLevel>("orlith"), std::nullopt);
    EXPECT_EQ(std::string(ToString(static_cast<ARLevel>(3))), "");
}

}  // namespace
