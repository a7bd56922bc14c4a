/*
 * Checks how a StateMachine plays the states in its hierarchy in turn, and what makes each kind of
 * state end. The helpers connect the Started and Ended events of the states they add, and the
 * machine's Done, to one journal, so a test can compare the exact order of events. A trigger, a
 * timer or a recognised marker ends a state, and the machine answers by starting the next one or,
 * past the last, by raising Done. Scenes are built completely inside the LoadScene builder,
 * because the machine starts in the load frame unless a GameScenesEvents watcher holds it back.
 */
#include "game/gameplay/StateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/testing.h"
#include "game/ar/ImageTrackerAREvents.h"
#include "game/ar/TrackerHandler.h"
#include "game/core/GameScenesEvents.h"
#include "game/gameplay/AnimationState.h"
#include "game/gameplay/TrackingState.h"
#include "game/gameplay/TriggeredState.h"

namespace {

using engine::Entity;
using engine::LogLevel;
using Journal = std::vector<std::string>;

class StateMachineTest : public engine::testing::RuntimeTest {
  protected:
    // A state on its own inactive entity under `parent`, reporting into the journal.
    template <class T>
    T& AddState(const std::string& name, Entity& parent, int label = -1) {
        Entity& entity = Entity::Create(name, &parent);
        // The machine activates the entity when its state's turn comes and deactivates it at the
        // end, so the active flag tells whether a state is playing.
        entity.SetActive(false);
        T& state = entity.template AddComponent<T>();
        state._label = label;
        // The name is captured by value, since the event can fire long after the caller's string
        // is gone.
        state.Started.Add([this, name] { journal.push_back("started " + name); });
        state.Ended.Add([this, name] { journal.push_back("ended " + name); });
        return state;
    }

    StateMachine& AddMachine(Entity& entity) {
        auto& added = entity.AddComponent<StateMachine>();
        added.Done.Add([this] { journal.push_back("done"); });
        return added;
    }

    // A machine with three triggered states: Intro, Scan, Outro.
    void BuildThreeStates() {
        LoadScene("Tutorial", [this] {
            Entity& root = Entity::Create("Machine");
            machine = &AddMachine(root);
            for (const char* name : {"Intro", "Scan", "Outro"}) {
                // The order of creation under the root is the order of play. When LoadScene
                // returns, "started Intro" is already in the journal.
                states.push_back(&AddState<TriggeredState>(name, root));
            }
        });
    }

    bool Active(int i) const { return states[static_cast<std::size_t>(i)]->entity().activeSelf(); }

    Journal journal;
    StateMachine* machine = nullptr;
    std::vector<TriggeredState*> states;
};

TEST_F(StateMachineTest, StatesPlayOneAfterAnotherAndTheLastEndRaisesDone) {
    BuildThreeStates();
    // The load frame started the machine: no watcher, so the first state plays at once.
    EXPECT_EQ(journal, Journal{"started Intro"});
    // This log line belongs to the wait for a watcher and has nothing to do with the machine's
    // Done event. Without a watcher it is not written.
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Done"));
    EXPECT_TRUE(Active(0));
    EXPECT_FALSE(Active(1));

    struct Step {
        int ending;
        Journal added;
        int activeAfter;  // -1: none
        int index;
    };
    // The index rises from 0 to 1 to 2 and then stays at 2, the last state, however many ends
    // follow.
    const Step steps[] = {
        {0, {"ended Intro", "started Scan"}, 1, 1},
        {1, {"ended Scan", "started Outro"}, 2, 2},
        {2, {"ended Outro", "done"}, -1, 2},
        // Past the last state every end raises Done again.
        {0, {"ended Intro", "done"}, -1, 2},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.ending);
        journal.clear();
        // An inactive state can be triggered too: the fourth row ends Intro long after its turn is
        // over.
        states[static_cast<std::size_t>(step.ending)]->Trigger();
        EXPECT_EQ(journal, step.added);
        // All three states are checked after every step, so one left active by mistake would show.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Active(i), i == step.activeAfter) << i;
        }
        EXPECT_EQ(machine->CurrentStepIndex(), step.index);
    }
}

TEST_F(StateMachineTest, TheEndOfAStateThatIsNotCurrentStillAdvancesTheMachine) {
    BuildThreeStates();
    journal.clear();
    // The third state ends while the first plays: the second plays and the first keeps playing.
    states[2]->End();
    EXPECT_EQ(journal, (Journal{"ended Outro", "started Scan"}));
    // The machine counts ends and does not ask which state ended: the index goes from 0 to 1
    // although the state at 2 was the one that ended.
    EXPECT_EQ(machine->CurrentStepIndex(), 1);
    EXPECT_TRUE(Active(0));
    EXPECT_TRUE(Active(1));
    EXPECT_FALSE(Active(2));
}

TEST_F(StateMachineTest, StatesAreCollectedInHierarchyOrderInactiveOnesIncluded) {
    LoadScene("Tutorial", [this] {
        Entity& root = Entity::Create("Machine");
        // A state on the machine's own entity belongs to the sequence as well and comes first.
        root.AddComponent<TriggeredState>()._label = 0;
        machine = &AddMachine(root);
        Entity& group = Entity::Create("Group", &root);
        // The inactive group must not hide the states below it from the search.
        group.SetActive(false);
        AddState<TriggeredState>("Nested", group, 2);
        // Created before "Deeper" and "Sibling" but outside the group, so its place in the result
        // separates hierarchy order from creation order.
        AddState<TriggeredState>("Later", root, 3);
        Entity& deeper = Entity::Create("Deeper", &group);
        AddState<TrackingState>("Deepest", deeper, 4);
        AddState<TriggeredState>("Sibling", group, 5);
    });
    std::vector<int> labels;
    for (const auto& step : machine->Steps()) {
        const State* state = step.Get();
        ASSERT_NE(state, nullptr);
        labels.push_back(state->Label());
    }
    // The walk goes depth first: the root's own 0, then the whole group with 2, 4 and 5, and only
    // then 3, the group's next sibling.
    EXPECT_EQ(labels, (std::vector<int>{0, 2, 4, 5, 3}));
}

TEST_F(StateMachineTest, AMachineWithoutStatesPlaysNothingAndNeverRaisesDone) {
    LoadScene("Tutorial", [this] { machine = &AddMachine(Entity::Create("Machine")); });
    // A whole second passes, so a Done that was merely late would also be caught.
    Advance(1.0);
    EXPECT_TRUE(machine->Steps().empty());
    EXPECT_TRUE(journal.empty());
}

TEST_F(StateMachineTest, TheFirstStateWaitsForTheGameScenesToLoad) {
    GameScenesEvents* watcher = nullptr;
    LoadScene("Tutorial", [&] {
        // The presence of this watcher is what makes the machine wait; the other tests have none
        // and start in the load frame.
        watcher = &Entity::Create("Game Scenes Events").AddComponent<GameScenesEvents>();
        Entity& root = Entity::Create("Machine");
        machine = &AddMachine(root);
        states.push_back(&AddState<TriggeredState>("Intro", root));
    });
    ASSERT_EQ(GameScenesEvents::Instance(), watcher);

    ScenesManagerLoadingUpdatedEventArgs mainLoaded;
    // Each argument carries one flag, so the two reports can be told apart.
    mainLoaded.SetMainSceneLoaded(true);
    ScenesManagerLoadingUpdatedEventArgs dependenciesLoaded;
    dependenciesLoaded.SetDependenciesLoaded(true);

    Frames(3);
    EXPECT_TRUE(journal.empty());
    // Loaded dependencies alone do not release the machine, even several frames later.
    watcher->ScenesManagerOnLoadFinished(nullptr, dependenciesLoaded);
    Frames(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(log.Contains(LogLevel::Info, "Done"));

    watcher->ScenesManagerOnLoadFinished(nullptr, mainLoaded);
    // One frame after the main scene is reported, the first state plays.
    Tick();
    EXPECT_EQ(journal, Journal{"started Intro"});
    // The wait logs its end exactly once, and the earlier report about the dependencies added
    // nothing.
    EXPECT_EQ(log.Texts(LogLevel::Info), std::vector<std::string>{"Done"});
}

TEST_F(StateMachineTest, AnAutomaticStateEndsItsTimerAfterItIsPlayed) {
    struct Case {
        const char* what;
        float timer;
        double endsAfter;  // < 0: never
    };
    // A timer of zero or less does not mean an immediate end: such a state plays on until
    // something else ends it.
    for (const Case& c : {Case{"two seconds", 2.0f, 2.0}, Case{"a quarter", 0.25f, 0.25},
                          Case{"zero", 0.0f, -1}, Case{"negative", -1.0f, -1}}) {
        SCOPED_TRACE(c.what);
        journal.clear();
        AutomaticTriggeredState* timed = nullptr;
        LoadScene(std::string("Timed ") + c.what, [&] {
            Entity& root = Entity::Create("Machine");
            AddMachine(root);
            // Intro goes first so that the timed state is not played at load; its time has to
            // count from the moment Intro ends.
            states = {&AddState<TriggeredState>("Intro", root)};
            timed = &AddState<AutomaticTriggeredState>("Wait", root);
            timed->_timer = c.timer;
        });
        states[0]->Trigger();
        ASSERT_TRUE(timed->entity().activeSelf());
        journal.clear();
        if (c.endsAfter < 0) {
            // Ten seconds is far beyond any timer in the table, so silence here means that no
            // timer is running.
            Advance(10.0);
            EXPECT_TRUE(journal.empty());
            EXPECT_TRUE(timed->entity().activeSelf());
            continue;
        }
        // Stops one frame short of the end, so the next Tick pins the end to the exact frame and
        // not just to a range.
        Advance(c.endsAfter - kFrame);
        EXPECT_TRUE(journal.empty());
        Tick();
        EXPECT_EQ(journal, (Journal{"ended Wait", "done"}));
        EXPECT_FALSE(timed->entity().activeSelf());
    }
}

TEST_F(StateMachineTest, AnAutomaticStateEndedEarlierDoesNotEndAgainWhenItsTimerRunsOut) {
    AutomaticTriggeredState* timed = nullptr;
    LoadScene("Tutorial", [&] {
        Entity& root = Entity::Create("Machine");
        machine = &AddMachine(root);
        timed = &AddState<AutomaticTriggeredState>("Wait", root);
        timed->_timer = 2.0f;
        states = {&AddState<TriggeredState>("Scan", root), &AddState<TriggeredState>("Outro", root)};
    });
    Advance(0.5);
    // Ends the state half a second in, with 1.5 seconds left on its timer.
    timed->Trigger();
    journal.clear();
    // Runs to 3.5 seconds, past the 2 second mark. A second end at that point would move the
    // machine on to Outro and raise the index to 2.
    Advance(3.0);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(machine->CurrentStepIndex(), 1);
    EXPECT_TRUE(states[0]->entity().activeSelf());
}

TEST_F(StateMachineTest, ATriggeredStateAnswersTheTriggerMessage) {
    BuildThreeStates();
    journal.clear();
    // The message name selects the method, and the result tells whether the state knew the
    // message. An unknown name returns false and changes nothing.
    EXPECT_TRUE(states[0]->ReceiveMessage("Trigger", {}));
    EXPECT_FALSE(states[1]->ReceiveMessage("Unknown", {}));
    EXPECT_EQ(journal, (Journal{"ended Intro", "started Scan"}));
}

TEST_F(StateMachineTest, RecognisingAnyMarkerEndsAPlayingTrackingState) {
    using Tarvix::Lumora::AR::ImageTracking::ImageTrackerAREvents;
    std::vector<ImageTrackerAREvents*> markers;
    TrackingState* scan = nullptr;
    TrackingState* later = nullptr;
    LoadScene("Tutorial", [&] {
        for (const char* name : {"Tutorial Marker", "Mirror Marker"}) {
            Entity& tracker = Entity::Create(name);
            // The events component sits on a child and TrackerHandler on the parent; the test
            // raises recognition directly on the child.
            markers.push_back(&Entity::Create("Trackable", &tracker).AddComponent<ImageTrackerAREvents>());
            tracker.AddComponent<TrackerHandler>();
        }
        Entity& root = Entity::Create("Machine");
        machine = &AddMachine(root);
        scan = &AddState<TrackingState>("Scan", root);
        later = &AddState<TrackingState>("Later", root);
        AddState<TriggeredState>("Outro", root);
    });
    // One target serves for both markers, since a tracking state ends on any recognition, whatever
    // was recognised.
    const engine::ar::ImageTarget target{"Mirror", 4, nullptr, {}};
    ASSERT_TRUE(scan->entity().activeSelf());
    journal.clear();
    // Only the playing state listens: one recognition ends one state.
    markers[1]->OnImageRecognized(target);
    EXPECT_EQ(journal, (Journal{"ended Scan", "started Later"}));
    journal.clear();
    markers[0]->OnImageRecognized(target);
    EXPECT_EQ(journal, (Journal{"ended Later", "started Outro"}));
    journal.clear();
    // Outro is a triggered state, so a recognised marker no longer ends anything.
    markers[0]->OnImageRecognized(target);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(later->entity().activeSelf());
}

TEST_F(StateMachineTest, AnAnimationStateTakesTheAnimatorOfItsOwnEntity) {
    AnimationState* animated = nullptr;
    AnimationState* bare = nullptr;
    engine::Animator* animator = nullptr;
    LoadScene("Tutorial", [&] {
        Entity& hand = Entity::Create("Hand");
        animator = &hand.AddComponent<engine::Animator>();
        animated = &hand.AddComponent<AnimationState>();
        // A second animator on a child, which the state must not pick up in place of the one
        // beside it.
        Entity::Create("Child", &hand).AddComponent<engine::Animator>();
        bare = &Entity::Create("Bare").AddComponent<AnimationState>();
    });
    EXPECT_EQ(animated->Animator(), animator);
    // With no animator on its own entity the state returns null, so callers have to expect that.
    EXPECT_EQ(bare->Animator(), nullptr);
}

}  // namespace
