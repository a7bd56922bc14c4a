/*
 * Fills in a controller's parameters, states and transitions through calls that can be strung
 * together, and finds states and parameters by name. Calls on the controller return the controller
 * itself, while adding a state or transition returns the new element, ready for further setup.
 * Destinations, condition parameters and the default state are stored as plain names and not
 * looked up here, so a transition may name a state that is added later.
 */
#include "engine/animation/AnimatorController.h"

namespace engine {

AnimatorStateTransition& AnimatorStateTransition::AddCondition(AnimatorConditionMode mode, float threshold,
                                                               std::string parameter) {
    conditions.push_back({mode, threshold, std::move(parameter)});
    return *this;
}

AnimatorStateTransition& AnimatorStateTransition::WithExitTime(float normalizedTime) {
    // The flag is needed beside the time: exitTime starts at 1, so its value alone cannot tell
    // whether an exit time was asked for.
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}

AnimatorStateTransition& AnimatorStateTransition::WithDuration(float seconds) {
    duration = seconds;
    return *this;
}

AnimatorStateTransition& AnimatorStateTransition::CanTransitionToSelf(bool can) {
    canTransitionToSelf = can;
    return *this;
}

AnimatorStateTransition& AnimatorState::AddTransition(std::string destination) {
    AnimatorStateTransition& t = transitions.emplace_back();
    t.destinationState = std::move(destination);
    return t;
}

// Parameters live in a vector, so adding one may move the others: a pointer from FindParameter
// must not be kept across this call. A name already in use is appended again, not replaced.
AnimatorController& AnimatorController::AddParameter(std::string parameterName,
                                                     AnimatorControllerParameterType type) {
    AnimatorControllerParameter& p = parameters.emplace_back();
    p.name = std::move(parameterName);
    p.type = type;
    return *this;
}

AnimatorController& AnimatorController::AddFloat(std::string parameterName, float defaultValue) {
    AddParameter(std::move(parameterName), AnimatorControllerParameterType::Float);
    // AddParameter has just appended the entry, so back() is the new one.
    parameters.back().defaultFloat = defaultValue;
    return *this;
}

AnimatorController& AnimatorController::AddInt(std::string parameterName, int defaultValue) {
    AddParameter(std::move(parameterName), AnimatorControllerParameterType::Int);
    parameters.back().defaultInt = defaultValue;
    return *this;
}

AnimatorController& AnimatorController::AddBool(std::string parameterName, bool defaultValue) {
    AddParameter(std::move(parameterName), AnimatorControllerParameterType::Bool);
    parameters.back().defaultBool = defaultValue;
    return *this;
}

AnimatorController& AnimatorController::AddTrigger(std::string parameterName) {
    return AddParameter(std::move(parameterName), AnimatorControllerParameterType::Trigger);
}

AnimatorState& AnimatorController::AddState(std::string stateName, AnimationClip* clip, float speed) {
    AnimatorState& s = baseLayer.states.emplace_back();
    s.name = std::move(stateName);
    s.clip = clip;
    s.speed = speed;
    return s;
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(std::string destination) {
    AnimatorStateTransition& t = baseLayer.anyStateTransitions.emplace_back();
    t.destinationState = std::move(destination);
    return t;
}

AnimatorController& AnimatorController::SetDefaultState(std::string stateName) {
    baseLayer.defaultState = std::move(stateName);
    return *this;
}

// Names are compared exactly, in the order the states were added, so the first of two duplicates
// wins; nullptr when none matches.
AnimatorState* AnimatorController::FindState(std::string_view stateName) {
    for (AnimatorState& s : baseLayer.states) {
        if (s.name == stateName) {
            return &s;
        }
    }
    return nullptr;
}

const AnimatorState* AnimatorController::FindState(std::string_view stateName) const {
    // Casting const away is sound because the other overload only reads, and the result is const
    // again on return.
    return const_cast<AnimatorController*>(this)->FindState(stateName);
}

const AnimatorControllerParameter* AnimatorController::FindParameter(std::string_view parameterName) const {
    for (const AnimatorControllerParameter& p : parameters) {
        if (p.name == parameterName) {
            return &p;
        }
    }
    return nullptr;
}

}  // namespace engine
