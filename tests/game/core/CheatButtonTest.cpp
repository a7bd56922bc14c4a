/*
 * Drives a cheat button both through its engine button and by direct calls, and checks what
 * reaches its listeners and the flags manager. The fixture records each OnClick in clicks, and the
 * flag tests read the resulting dictionary and log.
 */
#include "game/core/CheatButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing.h"
#include "engine/ui/Button.h"
#include "game/gameplay/FlagsManager.h"
#include "game/gameplay/Item.h"

namespace {

using engine::Entity;
using Tarvix::Lumora::FlagsManager;
using Tarvix::Lumora::Item;
using Flag = FlagsManager::Flag;

// Holds the sender's address, so equality means the very same button, not a similar one. The
// defaulted operator lets whole vectors be compared.
struct Click {
    Item* item;
    engine::Button* button;
    CheatButton* sender;
    bool operator==(const Click&) const = default;
};

class CheatButtonTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        flags = &Entity::Create("Flags Manager").AddComponent<FlagsManager>();
        item = &engine::Assets::Create<Item>("Key");
        auto& entity = Entity::Create("Cheat Key");
        button = &entity.AddComponent<engine::Button>();
        cheat = &entity.AddComponent<CheatButton>();
        cheat->_item = item;
        cheat->OnClick.Add([this](Item* i, engine::Button* b, CheatButton& s) {
            clicks.push_back({i, b, &s});
        });
        // One frame runs before each test body, so the tests act on components that have started.
        Tick();
    }

    FlagsManager* flags = nullptr;
    Item* item = nullptr;
    engine::Button* button = nullptr;
    CheatButton* cheat = nullptr;
    std::vector<Click> clicks;
};

TEST_F(CheatButtonTest, ItsButtonAndOnButtonClickRaiseOnClick) {
    EXPECT_EQ(cheat->Button(), button);
    button->Press();
    auto& other = engine::Assets::Create<Item>("Ring");
    // A direct call passes its own arguments on: the listener gets "Ring" and a null button, not
    // _item and the real button.
    cheat->OnButtonClick(&other, nullptr);
    const std::vector<Click> expected = {{item, button, cheat}, {&other, nullptr, cheat}};
    EXPECT_EQ(clicks, expected);
}

TEST_F(CheatButtonTest, SetsFlagsByTheirExactNames) {
    struct Case {
        const char* name;
        bool value;
        // The complete set of true flags after the step. Steps build on one another: the first
        // sets the flag, the four inexact names leave it, and the last clears it.
        std::vector<Flag> setAfter;
    };
    const std::vector<Flag> clock = {Flag::ClockRepaired};
    const std::vector<Case> steps = {
        {"ClockRepaired", true, clock},   {"clockrepaired", false, clock},
        {"NoSuchFlag", true, clock},      {"", true, clock},
        {"ClockRepaired ", false, clock}, {"ClockRepaired", false, {}},
    };
    for (const Case& c : steps) {
        SCOPED_TRACE(c.name);
        c.value ? cheat->SetFlagToTrue(c.name) : cheat->SetFlagToFalse(c.name);
        std::vector<Flag> set;
        for (const auto& [flag, value] : flags->flagsDictionary) {
            // A flag set back to false may still have an entry, so the value is tested, not its
            // presence.
            if (value) {
                set.push_back(flag);
            }
        }
        EXPECT_EQ(set, c.setAfter);
    }
    // Bound by name to an interface event, as the cheat canvas does.
    EXPECT_TRUE(cheat->ReceiveMessage("SetFlagToTrue", std::string("PhoneAnswered")));
    EXPECT_TRUE(flags->IsFlagSet(Flag::PhoneAnswered));
    const std::vector<std::string> changes = {
        "<color=orange>[FlagManager]</color> ClockRepaired set to True",
        "<color=orange>[FlagManager]</color> ClockRepaired set to False",
        "<color=orange>[FlagManager]</color> PhoneAnswered set to True"};
    // Seven calls were made, but only the three with an exact name are logged; the others pass
    // without even a warning.
    EXPECT_EQ(log.Texts(engine::LogLevel::Info), changes);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0U);
}

TEST_F(CheatButtonTest, DoesNothingWithoutAFlagsManager) {
    // Destroyed at once, with no tick between, so the next call already finds no manager.
    engine::DestroyImmediate(flags);
    cheat->SetFlagToTrue("ClockRepaired");
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
