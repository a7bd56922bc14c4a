/*
 * Checks the reaction that ends active states by label, together with the way a state machine
 * moves on when one of its states ends. The fixture builds a machine with four child states and
 * one state outside it, and records the names of ended states in order. Ending a state of the
 * machine switches it off and the following one on, while the lone state has no successor. The
 * tests compare the active states and the recorded names after the reactions.
 */
#include "game/gameplay/catalogue/StateReactions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing.h"
#include "game/gameplay/StateMachine.h"
#include "game/gameplay/TriggeredState.h"
#include "tests/game/gameplay/catalogue/CatalogueRig.h"

namespace Tarvix::Lumora {
namespace {

class StateReactionsTest : public catalogue_testing::CatalogueTest {
  protected:
    // A machine of four states labelled 1, 1, 2, 1; a lone active state labelled 2.
    void SetUp() override {
        CatalogueTest::SetUp();
        BuildRoom([this] {
            engine::Entity& root = engine::Entity::Create("Machine");
            machine = &root.AddComponent<StateMachine>();
            for (const auto& [name, label] : std::vector<std::pair<std::string, int>>{
                     {"Scan", 1}, {"Touch", 1}, {"Torch", 2}, {"Inventory", 1}}) {
                engine::Entity& entity = engine::Entity::Create(name, &root);
                // The children are switched off at first, so that it is left to the machine to
                // turn on the one it starts with.
                entity.SetActive(false);
                states.push_back(&AddState(entity, label));
            }
            lone = &AddState(engine::Entity::Create("Lone"), 2);
            button = &AddObject("Button");
        });
        Tick();
        log.Clear();
    }

    State& AddState(engine::Entity& entity, int label) {
        auto& state = entity.AddComponent<TriggeredState>();
        state._label = label;
        // The name is captured by value, so the listener does not rely on the entity reference
        // passed to this method.
        state.Ended.Add([this, name = entity.name] { ended.push_back(name); });
        return state;
    }

    NextState& MakeNext(int label) {
        auto& next = engine::Assets::Create<NextState>("Next");
        next.label = label;
        return next;
    }

    // The order is Scan, Touch, Torch, Inventory and then Lone, so the last value belongs to the
    // state outside the machine.
    std::vector<bool> Active() const {
        std::vector<bool> active;
        for (const State* state : states) {
            active.push_back(state->entity().activeSelf());
        }
        active.push_back(lone->entity().activeSelf());
        return active;
    }

    StateMachine* machine = nullptr;
    std::vector<State*> states;
    State* lone = nullptr;
    BasicObject* button = nullptr;
    std::vector<std::string> ended;
};

TEST_F(StateReactionsTest, EndsTheActiveStatesWithTheLabel) {
    ASSERT_EQ(Active(), (std::vector<bool>{true, false, false, false, true}));
    NextState& next = MakeNext(1);
    EXPECT_EQ(next.Label(), 1);

    // Ending Scan turns on Touch, which has label 1 as well. The reaction must settle which states
    // are active before it ends one, or this single call would run through both.
    next.React(*button);
    EXPECT_EQ(ended, std::vector<std::string>{"Scan"}) << "the state it plays is not ended in the same go";
    EXPECT_EQ(Active(), (std::vector<bool>{false, true, false, false, true}));

    next.React(*button);
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, true, false, true}));

    // Torch is now active with label 2. Inventory does have label 1 but is inactive, so nothing
    // ends.
    next.React(*button);
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, true, false, true})) << "no active state has it";

    // Label 2 matches two active states, so one call ends both. Torch hands over to Inventory, and
    // Lone simply goes off.
    MakeNext(2).React(*button);
    EXPECT_EQ(ended, (std::vector<std::string>{"Scan", "Touch", "Torch", "Lone"}));
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, false, true, false}));
}

TEST_F(StateReactionsTest, ANegativeLabelEndsNothing) {
    // Scan is active and now has exactly the label asked for, so comparing labels alone would end
    // it; a negative label has to be turned away first.
    for (State* state : states) {
        state->_label = -1;
    }
    MakeNext(-1).React(*button);
    EXPECT_TRUE(ended.empty());
    EXPECT_EQ(MakeNext(-1).Label(), -1);
}

TEST_F(StateReactionsTest, RefusesInitialisation) {
    EXPECT_THROW(MakeNext(1).Init(), engine::NotImplementedError);
    EXPECT_THROW(MakeNext(1).Init(button->entity()), engine::NotImplementedError);
    // Scan is active with label 1, so a refused Init that still did its work would show up here.
    EXPECT_TRUE(ended.empty());
}

}  // namespace
}  // namespace Tarvix::Lumora
