#pragma once
// Keeps the routines that wait, by what they wait for, and resumes them in their phase.

#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class RoutineScheduler {
public:
    void Add(RoutineWait wait, std::shared_ptr<RoutineState> state);

    // Phase 5: routines waiting one frame, then those whose condition holds, then those whose
    // game-time wait has ended.
    void ResumeFrameWaits(long long frame, double time);
    // Phase 2, after FixedUpdate of each fixed step.
    void ResumeFixedStep();
    // Phase 10.
    void ResumeEndOfFrame();

    void Clear();

private:
    using List = std::vector<std::shared_ptr<RoutineState>>;
    template <class Ready>
    void ResumeReady(List& list, Ready ready);

    List nextFrame_;
    List conditions_;
    List seconds_;
    List fixedStep_;
    List endOfFrame_;
};

}  // namespace engine
