/*
 * Gathers the child states in Awake, subscribes to their Ended events, and starts a routine that
 * plays the current step once the scenes are ready. From then on the events pass control along: a
 * state's End calls NextStep, which plays the following state from inside that call.
 */
#include "game/gameplay/StateMachine.h"

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"
#include "game/core/GameScenesEvents.h"

void StateMachine::Awake() {
    _steps = {};
    for (State* state : GetComponentsInChildren<State>(true)) {
        state->Ended.Add(this, &StateMachine::NextStep);
        _steps.emplace_back(state);
    }
}

void StateMachine::Start() {
    StartRoutine(StartStateMachine());
}

engine::Routine StateMachine::StartStateMachine() {
    // Without a watcher there is nothing to wait for, and the first state plays straight away.
    if (GameScenesEvents::Instance() != nullptr) {
        // A watcher that goes away with its scene stops the wait.
        co_await engine::WaitUntil([] {
            // Fetched anew at each test, because a pointer kept across frames could outlive its
            // scene.
            GameScenesEvents* watcher = GameScenesEvents::Instance();
            return watcher == nullptr || (watcher->IsMainSceneLoaded() && watcher->AreDependenciesLoaded());
        });
        engine::Debug::Log("Done");
    }
    const auto count = static_cast<int>(_steps.size());
    if (count > 0 && _currentStepIndex >= 0 && _currentStepIndex < count) {
        if (State* first = _steps[static_cast<std::size_t>(_currentStepIndex)].Get()) {
            first->Play();
        }
    }
}

void StateMachine::NextStep() {
    const auto count = static_cast<int>(_steps.size());
    // With three states, the first two ends move the index from 0 to 1 to 2; the third leaves it
    // at 2 and raises Done. The signed count matters for an empty list: count - 1 is -1, so the
    // test fails instead of wrapping to a huge number.
    if (_currentStepIndex >= 0 && _currentStepIndex < count - 1) {
        ++_currentStepIndex;
        if (State* next = _steps[static_cast<std::size_t>(_currentStepIndex)].Get()) {
            next->Play();
        }
        return;
    }
    Done.Invoke();
}
