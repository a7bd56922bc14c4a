/*
 * Checks the reactions that set and toggle a flag, first on their own against a live flags manager
 * and then inside a full interaction. The fixture builds a room with one manager and one drawer,
 * records the updates the manager raises and empties the log, so a test sees only what its own
 * reactions cause. The tests compare the stored flag, the recorded updates and the exact log
 * lines. They hand the reactions no manager, so destroying its entity is enough to try them
 * without one.
 */
#include "game/gameplay/catalogue/FlagReactions.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/testing.h"
#include "game/gameplay/Interaction.h"
#include "game/gameplay/catalogue/Conditions.h"
#include "tests/game/gameplay/catalogue/CatalogueRig.h"

namespace Tarvix::Lumora {
namespace {

using Flag = FlagsManager::Flag;

class FlagReactionsTest : public catalogue_testing::CatalogueTest {
  protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        BuildRoom([this] {
            flags = &engine::Entity::Create("Flags").AddComponent<FlagsManager>();
            drawer = &AddObject("Drawer");
        });
        // The listener keeps the updates in the order they are raised, which lets a test tell a
        // flag that changed from one that was merely written again.
        flags->FlagUpdated.Add(
            [this](FlagsManager&, Flag flag, bool value) { updates.emplace_back(flag, value); });
        // Clearing comes last because the tests compare the whole log, and a line left over from
        // building the room would make them fail.
        log.Clear();
    }

    FlagSet& MakeSet(Flag flag, FlagValue::Value value) {
        auto& set = engine::Assets::Create<FlagSet>("Set");
        set.flag = flag;
        set.value = value;
        return set;
    }

    FlagsManager* flags = nullptr;
    BasicObject* drawer = nullptr;
    std::vector<std::tuple<Flag, bool>> updates;
};

TEST_F(FlagReactionsTest, SetAndToggleChangeTheManagersFlags) {
    struct Case {
        const char* what;
        bool before;
        Reaction* reaction;
        bool after;
        // Kept apart from the final value: writing True over True leaves the flag at True and
        // still logs a line, but raises no update.
        bool raised;
        std::string line;
    };
    // One toggle serves both toggle rows, since its outcome follows from the value the flag has
    // when it reacts: False becomes True, True becomes False.
    auto& toggle = engine::Assets::Create<FlagToggle>("Toggle");
    toggle.flag = Flag::Drawer3Unlocked;
    const std::vector<Case> cases = {
        {"set to true", false, &MakeSet(Flag::Drawer3Unlocked, FlagValue::Value::True), true, true,
         "<color=orange>[FlagManager]</color> Drawer3Unlocked set to True"},
        {"set to false", true, &MakeSet(Flag::Drawer3Unlocked, FlagValue::Value::False), false, true,
         "<color=orange>[FlagManager]</color> Drawer3Unlocked set to False"},
        {"set to the value it has: logged, not raised", true,
         &MakeSet(Flag::Drawer3Unlocked, FlagValue::Value::True), true, false,
         "<color=orange>[FlagManager]</color> Drawer3Unlocked set to True"},
        {"toggled on", false, &toggle, true, true,
         "<color=orange>[FlagManager]</color> Drawer3Unlocked Toggled to True"},
        {"toggled off", true, &toggle, false, true,
         "<color=orange>[FlagManager]</color> Drawer3Unlocked Toggled to False"},
    };
    for (const Case& c : cases) {
        // The start value goes straight into the dictionary and both records are emptied after it,
        // so a row does not depend on what the row before it left behind.
        flags->flagsDictionary[Flag::Drawer3Unlocked] = c.before;
        updates.clear();
        log.Clear();
        c.reaction->React(*drawer);
        EXPECT_EQ(flags->IsFlagSet(Flag::Drawer3Unlocked), c.after) << c.what;
        EXPECT_EQ(updates.size(), c.raised ? 1u : 0u) << c.what;
        EXPECT_EQ(log.Texts(), std::vector<std::string>{c.line}) << c.what;
        // No row names this flag, so finding it set would mean that a reaction wrote to the wrong
        // key.
        EXPECT_FALSE(flags->IsFlagSet(Flag::Drawer1Open)) << c.what;
    }
}

TEST_F(FlagReactionsTest, DoNothingWithoutManager) {
    FlagSet& set = MakeSet(Flag::Drawer1Open, FlagValue::Value::True);
    auto& toggle = engine::Assets::Create<FlagToggle>("Toggle");
    // From here on the test reads only the log and no longer touches the flags pointer, whose
    // entity is gone.
    engine::Destroy(flags->entity());
    Tick();
    log.Clear();
    set.React(*drawer);
    toggle.React(*drawer);
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(FlagReactionsTest, RefuseInitialisation) {
    for (Reaction* reaction : std::vector<Reaction*>{&MakeSet(Flag::InEnigma, FlagValue::Value::True),
                                                     &engine::Assets::Create<FlagToggle>("Toggle")}) {
        EXPECT_THROW(reaction->Init(), engine::NotImplementedError);
        EXPECT_THROW(reaction->Init(drawer->entity()), engine::NotImplementedError);
    }
    // The set reaction aims at True for this flag, so an unset flag shows that the refused Init
    // wrote nothing.
    EXPECT_FALSE(flags->IsFlagSet(Flag::InEnigma));
}

TEST_F(FlagReactionsTest, DriveAnInteractionWithTheFlagCondition) {
    auto& closed = engine::Assets::Create<FlagChecker>("Drawer Closed?");
    // The condition passes while Drawer1Open is False, and the branch it guards sets that same
    // flag to True, so the branch shuts itself after one run.
    closed.flag = Flag::Drawer1Open;
    closed.expectedValue = FlagValue::Value::False;
    auto& branch = engine::Assets::Create<ConditionCollection>("Open Drawer");
    branch.requiredConditions = {&closed};
    branch.reactionCollection._reactions = {&MakeSet(Flag::Drawer1Open, FlagValue::Value::True)};
    auto& toggle = engine::Assets::Create<FlagToggle>("Toggle Second");
    toggle.flag = Flag::Drawer2Open;
    auto& click = engine::Assets::Create<Interaction>("Drawer Click");
    click._conditionCollections = {&branch};
    // The default reactions run when no branch passes, which is how the second activation comes to
    // toggle Drawer2Open.
    click._defaultReactionCollection._reactions = {&toggle};
    drawer->_clickInteraction = &click;

    drawer->Activate();
    drawer->Activate();
    EXPECT_EQ(updates,
              (std::vector<std::tuple<Flag, bool>>{{Flag::Drawer1Open, true}, {Flag::Drawer2Open, true}}));
    // The order within one activation is fixed: the interaction announces itself, the condition
    // reports its check, then the chosen reaction logs its change.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                               "Drawer Click Activation !",
                               "Expected: False. Flag Drawer1Open is: False. Matching: True.",
                               "<color=orange>[FlagManager]</color> Drawer1Open set to True",
                               "Drawer Click Activation !",
                               "Expected: False. Flag Drawer1Open is: True. Matching: False.",
                               "<color=orange>[FlagManager]</color> Drawer2Open Toggled to True",
                           }));
    EXPECT_THROW(click.InitWithData(drawer->entity()), engine::NotImplementedError)
        << "flag reactions must not sit in interactions initialised with data";
}

}  // namespace
}  // namespace Tarvix::Lumora
