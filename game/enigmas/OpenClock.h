#pragma once
// Sits on the clock-opening state of the clock's animator: once the opening is over, the repair
// puzzle view shows.

#include <string>

#include "engine/animation/StateMachineBehaviour.h"

class OpenClock : public engine::StateMachineBehaviour {
  public:
    OpenClock() = default;
    explicit OpenClock(std::string root) : repairEnigma(std::move(root)) {}

    // The entity whose first child is the repair puzzle view.
    std::string repairEnigma;

    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
};
