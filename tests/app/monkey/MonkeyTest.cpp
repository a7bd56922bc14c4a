// The monkey over the shipped game: a few fixed seeds play from the start scene with every
// invariant checked each frame, and a failure found with a seed comes back exactly when the same
// seed is played again.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/monkey/Monkey.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/content/ContentRig.h"

namespace lumora_tests {
namespace {

namespace fs = std::filesystem;
using lumora::monkey::Monkey;

class MonkeyTest : public ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        UseShippedFiles();
    }

    // A fresh runtime, as a new run of the program gets: the stored language forgotten too.
    void Restart() {
        engine::Runtime::Instance().Reset();
        engine::PlayerPrefs::DeleteKey(Tarvix::Lumora::Tools::Localisation::LocalizationManager::GAME_LANG);
        RegisterScenes();
    }
};

TEST_F(MonkeyTest, FixedSeedsPlayTheGameWithEveryInvariantHolding) {
    struct Case {
        std::uint64_t seed;
        long long events;
    };
    // Seeds that between them leave the menu for the tutorial and for Haunted's places.
    const std::vector<Case> cases = {{1, 1000}, {4, 1000}, {7, 1000}, {11, 1000}};
    std::set<std::string> scenes;
    for (const Case& c : cases) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        Restart();
        Monkey monkey(c.seed);
        const auto broken = monkey.Run(c.events);
        EXPECT_FALSE(broken) << broken->ToString() << "\nreplay: lumora --headless --monkey " << c.seed
                             << " --events " << broken->event + 1;
        EXPECT_EQ(monkey.events(), c.events);
        scenes.insert(monkey.scenesSeen().begin(), monkey.scenesSeen().end());
    }
    // The monkey got somewhere: past the menu into the tutorial, and into the mansion's places.
    for (const char* scene : {"MainMenu", "Tutorial - MainScene", "Haunted - MainScene"}) {
        EXPECT_TRUE(scenes.count(scene)) << scene << " was never reached";
    }
    const auto places = std::count_if(scenes.begin(), scenes.end(), [](const std::string& scene) {
        return scene.starts_with("Haunted - ") && scene != "Haunted - MainScene" &&
               scene != "Haunted - Intro";
    });
    EXPECT_GE(places, 3) << ::testing::PrintToString(scenes);
}

TEST_F(MonkeyTest, TheSameSeedPlaysTheSameGame) {
    std::vector<std::uint64_t> first;
    {
        Monkey monkey(3);
        monkey.KeepTrace(true);
        ASSERT_FALSE(monkey.Run(400));
        first = monkey.trace();
    }
    Restart();
    Monkey again(3);
    again.KeepTrace(true);
    ASSERT_FALSE(again.Run(400));
    EXPECT_EQ(again.trace(), first);

    Restart();
    Monkey other(5);
    other.KeepTrace(true);
    ASSERT_FALSE(other.Run(400));
    EXPECT_NE(other.trace(), first);
}

// A rule of the test's own, broken once the mansion's main scene is reached, stands for a fault:
// the failure names its seed and event, and the same seed played up to that event breaks it in the
// same frame, while one event fewer does not.
TEST_F(MonkeyTest, AFailureNamesItsSeedAndEventAndReplaysExactly) {
    const auto inTheMansion = []() -> std::optional<std::string> {
        if (engine::SceneManager::GetActiveScene().name() == "Haunted - MainScene") {
            return "the mansion was entered";
        }
        return std::nullopt;
    };
    Monkey monkey(1);
    monkey.invariants().extra = inTheMansion;
    const auto broken = monkey.Run(3000);
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->seed, 1u);
    EXPECT_EQ(broken->what, "the mansion was entered");
    EXPECT_EQ(broken->ToString(), fmt::format("seed 1, event {} (frame {}): the mansion was entered",
                                              broken->event, broken->frame));

    Restart();
    Monkey before(1);
    before.invariants().extra = inTheMansion;
    EXPECT_FALSE(before.Run(broken->event));

    Restart();
    Monkey replay(1);
    replay.invariants().extra = inTheMansion;
    const auto again = replay.Run(broken->event + 1);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->event, broken->event);
    EXPECT_EQ(again->frame, broken->frame);
}

}  // namespace
}  // namespace lumora_tests
