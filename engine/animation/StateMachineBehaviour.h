#pragma once
// Game code attached to a state of an animator controller. Each animator makes its own instance of
// every behaviour of its controller's states, from the factories the controller holds.

#include <string_view>

namespace engine {

class Animator;

// Where a layer of an animator is in a state.
struct AnimatorStateInfo {
    int fullPathHash = 0;   // hash of "Base Layer.<name>"
    int shortNameHash = 0;  // hash of "<name>"
    int tagHash = 0;
    // Time in the state over the clip's length: grows past 1 (one per loop for a looping clip).
    float normalizedTime = 0;
    // Seconds of the state's clip (1 for a state without a clip).
    float length = 0;
    float speed = 1;
    bool loop = false;

    // True for the short name or the full path ("Base Layer.Hand_Catch").
    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
};

class StateMachineBehaviour {
  public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                              int /*layerIndex*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                               int /*layerIndex*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/,
                             int /*layerIndex*/) {}
};

}  // namespace engine
