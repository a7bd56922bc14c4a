#pragma once
// Keeps the routines that wait, by what they wait for, and resumes them in their phase.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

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
    using List = std::vector<RoutineState*>;
    // Resumes the ready routines of `list`; only conditions written by game code need `Guarded`.
    template <bool Guarded, class Ready>
    void ResumeReady(List& list, Ready ready);
    List* ListFor(RoutineWait wait);
    // Files in `list` the `againCount` routines at the start of `entries` that wait there again:
    // where the list stood when they last joined it or, after a clear, nowhere (they are stopped).
    void Rejoin(List& list, std::size_t joined, RoutineState** entries, std::size_t againCount, bool cleared);
    // Lets go of the scheduler's hold on a state it no longer files; the state may die here.
    static void Release(RoutineState& state);

    List nextFrame_;
    List conditions_;
    List seconds_;
    List fixedStep_;
    List endOfFrame_;
    // Scratch lists lent to ResumeReady, kept so their storage is reused every frame.
    List currentBuffer_;
    List keptBuffer_;
    // Count the filings from outside a pass and the clears, so that a pass learns of those made
    // while it resumes a routine.
    std::uint64_t changes_ = 0;
    std::uint64_t clears_ = 0;
};

}  // namespace engine
