#pragma once
// The state machine an Animator runs: parameters, and one base layer of states and transitions
// conditioned on them. Content builds it once; every animator that uses it keeps its own run state.

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Asset.h"

namespace engine {

enum class AnimatorControllerParameterType : int { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If / IfNot test a bool or a trigger; Greater / Less / Equals / NotEqual compare a number with the
// threshold.
enum class AnimatorConditionMode : int { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    std::string parameter;
};

struct AnimatorStateTransition {
    std::string destinationState;
    std::vector<AnimatorCondition> conditions;
    // With an exit time, the transition waits until the state's normalized time reaches it (for a
    // looping clip with an exit time below 1, once in every loop).
    bool hasExitTime = false;
    float exitTime = 1;
    // Seconds during which both states play.
    float duration = 0;
    // Any-state transitions only: whether one may restart the state it leads to.
    bool canTransitionToSelf = true;

    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, float threshold, std::string parameter);
    AnimatorStateTransition& When(std::string parameter) {
        return AddCondition(AnimatorConditionMode::If, 0, std::move(parameter));
    }
    AnimatorStateTransition& WhenNot(std::string parameter) {
        return AddCondition(AnimatorConditionMode::IfNot, 0, std::move(parameter));
    }
    AnimatorStateTransition& WithExitTime(float normalizedTime);
    AnimatorStateTransition& WithDuration(float seconds);
    AnimatorStateTransition& CanTransitionToSelf(bool can);
};

using StateMachineBehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

struct AnimatorState {
    std::string name;
    Ref<AnimationClip> clip;
    float speed = 1;
    std::string tag;
    std::vector<StateMachineBehaviourFactory> behaviours;
    // Checked in order, after the any-state transitions.
    std::deque<AnimatorStateTransition> transitions;

    AnimatorStateTransition& AddTransition(std::string destination);
    // Each animator gets a T made from copies of args.
    template <class T, class... A>
    AnimatorState& AddStateMachineBehaviour(A... args) {
        static_assert(std::is_base_of_v<StateMachineBehaviour, T>,
                      "a state behaviour derives StateMachineBehaviour");
        behaviours.push_back([=] { return std::make_unique<T>(args...); });
        return *this;
    }
};

struct AnimatorControllerLayer {
    std::string name = "Base Layer";
    // A deque, so that references to states and transitions stay valid as content adds more.
    std::deque<AnimatorState> states;
    std::deque<AnimatorStateTransition> anyStateTransitions;
    // The state an animator starts in; empty: the first state.
    std::string defaultState;
};

class AnimatorController : public Asset {
  public:
    std::vector<AnimatorControllerParameter> parameters;
    AnimatorControllerLayer baseLayer;

    AnimatorController& AddParameter(std::string parameterName, AnimatorControllerParameterType type);
    AnimatorController& AddFloat(std::string parameterName, float defaultValue = 0);
    AnimatorController& AddInt(std::string parameterName, int defaultValue = 0);
    AnimatorController& AddBool(std::string parameterName, bool defaultValue = false);
    AnimatorController& AddTrigger(std::string parameterName);

    // The first state added is the default one until SetDefaultState names another.
    AnimatorState& AddState(std::string stateName, AnimationClip* clip = nullptr, float speed = 1);
    AnimatorStateTransition& AddAnyStateTransition(std::string destination);
    AnimatorController& SetDefaultState(std::string stateName);

    AnimatorState* FindState(std::string_view stateName);
    const AnimatorState* FindState(std::string_view stateName) const;
    const AnimatorControllerParameter* FindParameter(std::string_view parameterName) const;
};

}  // namespace engine
