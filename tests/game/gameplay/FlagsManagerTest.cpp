/*
 * Checks how the flag store keeps, changes and reports its flags, and how one manager at a time
 * holds the shared instance. The fixture subscribes to FlagUpdated on each manager it makes and
 * appends sender and change to two lists, which the tests compare with their expectations
 * alongside the captured log. Where a test prepares flags and then checks for silence, it first
 * clears the updates and the log, so that what remains comes from the call under test.
 */
#include "game/gameplay/FlagsManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing.h"
#include "game/gameplay/FlagValue.h"

namespace Tarvix::Lumora {
namespace {

using Flag = FlagsManager::Flag;
using engine::LogLevel;

// Compared by value inside vectors, so one check covers flag, new value and order.
struct Update {
    Flag flag;
    bool value;
    bool operator==(const Update&) const = default;
};

class FlagsManagerTest : public engine::testing::RuntimeTest {
  protected:
    FlagsManager& MakeManager(const std::string& name = "Flags") {
        FlagsManager& manager = engine::Entity::Create(name).AddComponent<FlagsManager>();
        // Subscribed before a test can add its own listeners, so this one runs first and the list
        // holds changes in the order they were raised, nested ones included.
        manager.FlagUpdated.Add([this](FlagsManager& sender, Flag flag, bool value) {
            senders.push_back(&sender);
            updates.push_back({flag, value});
        });
        return manager;
    }

    std::vector<FlagsManager*> senders;
    std::vector<Update> updates;
};

TEST_F(FlagsManagerTest, StartsWithEveryFlagFalseInValueOrder) {
    FlagsManager& manager = MakeManager();
    ASSERT_EQ(FlagsManager::Instance(), &manager);
    ASSERT_EQ(manager.flagsDictionary.size(), 45u);
    int expected = 0;
    // Counting up from 0 over 45 entries proves that the keys are 0 to 44 without gaps and that
    // iteration follows the numeric value.
    for (const auto& [flag, value] : manager.flagsDictionary) {
        EXPECT_EQ(static_cast<int>(flag), expected++);
        EXPECT_FALSE(value);
        EXPECT_FALSE(manager.IsFlagSet(flag));
    }
}

TEST_F(FlagsManagerTest, NamesReadBackExactly) {
    for (int value = 0; value < 45; ++value) {
        const auto flag = static_cast<Flag>(value);
        const std::string name = ToString(flag);
        ASSERT_FALSE(name.empty()) << value;
        EXPECT_EQ(engine::TryParse<Flag>(name), flag) << name;
    }
    EXPECT_STREQ(ToString(Flag::ChamberOpenned), "ChamberOpenned");
    EXPECT_STREQ(ToString(Flag::First4PathsCompleted), "First4PathsCompleted");
    EXPECT_STREQ(ToString(Flag::PaintEnigmaSolved), "PaintEnigmaSolved");
    // One past the last flag, 44: a value without a name gives an empty text, not a null pointer.
    EXPECT_STREQ(ToString(static_cast<Flag>(45)), "");
    // Parsing takes the exact spelling: one n too few, another case, a trailing space or a digit
    // gives nullopt.
    for (const char* wrong : {"ChamberOpened", "clockRepaired", "ClockRepaired ", "8", ""}) {
        EXPECT_EQ(engine::TryParse<Flag>(wrong), std::nullopt) << wrong;
    }
}

TEST_F(FlagsManagerTest, SetAndToggleRaiseOnlyRealChangesAndAlwaysLog) {
    enum class Op { Set, Toggle };
    struct Step {
        Op op;
        Flag flag;
        bool value;  // requested value for Set
        std::vector<Update> updates;
        std::string line;
        bool after;
    };
    const std::string tag = "<color=orange>[FlagManager]</color> ";
    // The steps share one manager and build on each other. Setting InEnigma to true twice raises
    // one update but logs twice; the false that follows raises again because the stored value
    // changes.
    const Step steps[] = {
        {Op::Set, Flag::ClockRepaired, false, {}, tag + "ClockRepaired set to False", false},
        {Op::Set, Flag::InEnigma, true, {{Flag::InEnigma, true}}, tag + "InEnigma set to True", true},
        {Op::Set, Flag::InEnigma, true, {}, tag + "InEnigma set to True", true},
        {Op::Set, Flag::InEnigma, false, {{Flag::InEnigma, false}}, tag + "InEnigma set to False", false},
        {Op::Toggle,
         Flag::ChamberOpenned,
         false,
         {{Flag::ChamberOpenned, true}},
         tag + "ChamberOpenned Toggled to True",
         true},
        {Op::Toggle,
         Flag::ChamberOpenned,
         false,
         {{Flag::ChamberOpenned, false}},
         tag + "ChamberOpenned Toggled to False",
         false},
        {Op::Toggle,
         Flag::PaintEnigmaSolved,
         false,
         {{Flag::PaintEnigmaSolved, true}},
         tag + "PaintEnigmaSolved Toggled to True",
         true},
    };
    FlagsManager& manager = MakeManager();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.line);
        updates.clear();
        log.Clear();
        if (step.op == Op::Set) {
            manager.SetFlag(step.flag, step.value);
        } else {
            manager.ToggleFlag(step.flag);
        }
        EXPECT_EQ(updates, step.updates);
        EXPECT_EQ(log.Texts(), std::vector<std::string>{step.line});
        EXPECT_EQ(manager.IsFlagSet(step.flag), step.after);
    }
    // Clearing the updates before each step leaves this list alone, so the loop covers the five
    // changes raised by the seven steps.
    for (FlagsManager* sender : senders) {
        EXPECT_EQ(sender, &manager);
    }
}

TEST_F(FlagsManagerTest, ListenersRunBeforeTheLogLineAndMaySetFurtherFlags) {
    FlagsManager& manager = MakeManager();
    manager.FlagUpdated.Add([&](FlagsManager& sender, Flag flag, bool) {
        engine::Debug::Log("heard " + std::string(ToString(flag)));
        if (flag == Flag::PathACompleted) {
            sender.SetFlag(Flag::First4PathsCompleted, true);
        }
    });
    // Stands between the other two listeners to show that an exception is logged as an error while
    // the later listener still runs.
    manager.FlagUpdated.Add([](FlagsManager&, Flag, bool) { throw std::runtime_error("faulty listener"); });
    manager.FlagUpdated.Add(
        [&](FlagsManager&, Flag flag, bool) { engine::Debug::Log("last " + std::string(ToString(flag))); });

    manager.SetFlag(Flag::PathACompleted, true);

    const std::string tag = "<color=orange>[FlagManager]</color> ";
    // Setting First4PathsCompleted from inside a listener runs its whole round, log line included,
    // before the remaining listeners hear of PathACompleted. That is why "last PathACompleted"
    // comes after the log line of the nested flag.
    const std::vector<std::string> infos = {
        "heard PathACompleted",      "heard First4PathsCompleted",
        "last First4PathsCompleted", tag + "First4PathsCompleted set to True",
        "last PathACompleted",       tag + "PathACompleted set to True",
    };
    EXPECT_EQ(log.Texts(LogLevel::Info), infos);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_EQ(updates,
              (std::vector<Update>{{Flag::PathACompleted, true}, {Flag::First4PathsCompleted, true}}));
    EXPECT_TRUE(manager.IsFlagSet(Flag::First4PathsCompleted));
}

TEST_F(FlagsManagerTest, ResetAllFlagsClearsSilently) {
    FlagsManager& manager = MakeManager();
    manager.SetFlag(Flag::Drawer1Open, true);
    manager.ToggleFlag(Flag::EventPlaying);
    manager.SetFlag(Flag::PaintEnigmaSolved, true);
    updates.clear();
    log.Clear();

    manager.ResetAllFlags();

    EXPECT_TRUE(updates.empty());
    EXPECT_TRUE(log.lines().empty());
    // The entries stay and only their values change, unlike after ClearFlagsDictionary.
    EXPECT_EQ(manager.flagsDictionary.size(), 45u);
    for (const auto& [flag, value] : manager.flagsDictionary) {
        EXPECT_FALSE(value) << ToString(flag);
    }
}

TEST_F(FlagsManagerTest, ClearedDictionaryFailsEveryAccessWithoutSideEffects) {
    FlagsManager& manager = MakeManager();
    manager.SetFlag(Flag::ClockDestroyed, true);
    updates.clear();
    log.Clear();

    manager.ClearFlagsDictionary();

    EXPECT_TRUE(manager.flagsDictionary.empty());
    // Caught by hand because EXPECT_THROW checks the type alone, and here the message must name
    // the flag too.
    try {
        (void)manager.IsFlagSet(Flag::ClockDestroyed);
        ADD_FAILURE() << "IsFlagSet did not throw";
    } catch (const std::out_of_range& error) {
        const std::string what = error.what();
        EXPECT_NE(what.find("Flag not in dictionary."), std::string::npos) << what;
        EXPECT_NE(what.find("ClockDestroyed"), std::string::npos) << what;
    }
    EXPECT_THROW(manager.SetFlag(Flag::ClockDestroyed, true), std::out_of_range);
    EXPECT_THROW(manager.ToggleFlag(Flag::ClockDestroyed), std::out_of_range);
    EXPECT_TRUE(updates.empty());
    EXPECT_TRUE(log.lines().empty());
    // A failed SetFlag or ToggleFlag must not insert the missing key.
    EXPECT_TRUE(manager.flagsDictionary.empty());

    // Resetting works on the entries that exist, so it does not bring cleared ones back.
    manager.ResetAllFlags();
    EXPECT_TRUE(manager.flagsDictionary.empty());
}

TEST_F(FlagsManagerTest, ASecondManagerRemovesOnlyItselfAndANewcomerTakesOverAfterDestruction) {
    FlagsManager& first = MakeManager("First");
    first.SetFlag(Flag::DollObtained, true);
    engine::Entity& secondEntity = engine::Entity::Create("Second");
    // The first manager is already registered, so this one leaves its dictionary empty. The next
    // Tick removes the component, while the entity that carried it stays.
    FlagsManager& second = secondEntity.AddComponent<FlagsManager>();

    EXPECT_EQ(FlagsManager::Instance(), &first);
    EXPECT_EQ(FlagsManager::instance, &first);
    EXPECT_TRUE(second.flagsDictionary.empty());
    Tick();
    const engine::Ref<engine::Entity> kept(secondEntity);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->GetComponent<FlagsManager>(), nullptr);
    EXPECT_EQ(FlagsManager::Instance(), &first);
    EXPECT_TRUE(first.IsFlagSet(Flag::DollObtained));

    engine::Destroy(first.entity());
    Tick();
    EXPECT_EQ(FlagsManager::Instance(), nullptr);
    FlagsManager& next = MakeManager("Next");
    EXPECT_EQ(FlagsManager::Instance(), &next);
    // DollObtained was true in the first manager; a successor starts from its own false values.
    EXPECT_FALSE(next.IsFlagSet(Flag::DollObtained));
}

TEST(FlagValueTest, OnlyTrueReadsAsTrue) {
    EXPECT_TRUE(FlagValue::ValueToBool(FlagValue::Value::True));
    EXPECT_FALSE(FlagValue::ValueToBool(FlagValue::Value::False));
    // 2 is neither of the named values, so the conversion has to ask for True itself and not for
    // anything other than zero.
    EXPECT_FALSE(FlagValue::ValueToBool(static_cast<FlagValue::Value>(2)));
    EXPECT_EQ(static_cast<int>(FlagValue::Value::True), 1);
    EXPECT_STREQ(ToString(FlagValue::Value::False), "False");
    EXPECT_EQ(engine::TryParse<FlagValue::Value>("True"), FlagValue::Value::True);
    EXPECT_EQ(engine::TryParse<FlagValue::Value>("true"), std::nullopt);
}

}  // namespace
}  // namespace Tarvix::Lumora
