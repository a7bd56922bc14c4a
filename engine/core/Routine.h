#pragma once
// Routines: C++20 coroutines stepped by the frame loop. A routine waits with co_await on game
// time, frames, fixed steps, conditions or other routines; it belongs to the behaviour that
// started it and ends with it. The phases each wait names are the frame's, listed in Runtime.h.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Behaviour;
struct RoutineState;

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool IsValid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine from another starts it at once; the outer one goes on, in the same
    // phase, when the inner one ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle outer) noexcept;
    void await_resume() const noexcept {}

  private:
    friend struct RoutineState;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// What a running routine is waiting for.
enum class RoutineWait : std::uint8_t {
    None,
    NextFrame,
    Seconds,
    FixedStep,
    EndOfFrame,
    Condition,
    OtherRoutine
};

// The shared state of one started routine; RoutineHandle and the scheduler refer to it. What the
// frame loop touches for every waiting routine comes last, together.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    double resumeAt = 0;
    // Holds the state alive while one of the scheduler's lists refers to it (lists keep plain
    // pointers, so filing a waiting routine costs no reference counting).
    std::shared_ptr<RoutineState> scheduled;
    Routine root;
    Ref<Behaviour> owner;
    std::function<bool()> condition;
    std::vector<std::shared_ptr<RoutineState>> waiters;
    std::exception_ptr exception;
    long long waitFrame = 0;
    std::coroutine_handle<> top;
    RoutineWait wait = RoutineWait::None;
    bool running = false;
    bool ended = false;
    // Set while the scheduler resumes this routine from one of its lists: a wait taken during that
    // step is filed by the scheduler itself, which moves its existing entry instead of adding one.
    bool resumedByScheduler = false;
    // Asked to stop: it runs no further step and ends at the next chance.
    bool stopRequested = false;
    // The outermost routine has run to its end.
    bool returned = false;

    // Makes the state of a routine started on `owner`; the caller resumes it for its first step.
    static std::shared_ptr<RoutineState> Launch(Routine routine, Behaviour* owner);
    // Runs the routine up to its next wait, then ends it if it returned, threw or was stopped.
    void Resume() {
        // Every caller holds a shared reference to this state while it runs.
        if (ended || !top) {
            return;
        }
        if (stopRequested) [[unlikely]] {
            End();
            return;
        }
        running = true;
        wait = RoutineWait::None;
        top.resume();
        running = false;
        if (stopRequested || returned || exception) [[unlikely]] {
            Finish();
        }
    }
    // Ends it now (or at its next wait, when it is the one running), waking what awaits it.
    void Stop();

    // Suspends the routine of `waiting` until ResumeWaiters is called on `waiters`.
    static void Park(Routine::Handle waiting, std::vector<std::shared_ptr<RoutineState>>& waiters);
    // Resumes, in the order they came, the parked routines that still wait.
    static void ResumeWaiters(std::vector<std::shared_ptr<RoutineState>> waiters);

    // Logs what the last step threw, if anything, and ends the routine.
    [[gnu::noinline]] void Finish();

  private:
    [[gnu::noinline]] void End();
};

// A started routine: what StopRoutine takes and what another routine may co_await.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}

    bool IsRunning() const { return state_ && !state_->ended; }
    explicit operator bool() const { return static_cast<bool>(state_); }
    bool operator==(const RoutineHandle& other) const { return state_ == other.state_; }
    const std::shared_ptr<RoutineState>& State() const { return state_; }

    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Routine::Handle waiting) noexcept;
    void await_resume() const noexcept {}

  private:
    std::shared_ptr<RoutineState> state_;
};

// Resumes in phase 5 of the first frame whose game time is at least now + seconds.
struct WaitForSeconds {
    explicit WaitForSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) noexcept;
    void await_resume() const noexcept {}
};

namespace detail {
// Files a routine that has just taken a wait outside a scheduler's step.
void ScheduleWait(RoutineState& state);
}  // namespace detail

// Resumes in phase 5 of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    // Inline: a routine waiting frame after frame costs the scheduler a move, not a call chain.
    void await_suspend(Routine::Handle waiting) noexcept {
        RoutineState& state = *waiting.promise().state;
        state.top = waiting;
        state.wait = RoutineWait::NextFrame;
        if (!state.resumedByScheduler) {
            detail::ScheduleWait(state);
        }
    }
    void await_resume() const noexcept {}
};

// Resumes in phase 10 (end of frame) of the current frame, or of the next one outside a frame.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) noexcept;
    void await_resume() const noexcept {}
};

// Resumes after the next fixed step's FixedUpdate.
struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle waiting) noexcept;
    void await_resume() const noexcept {}
};

// g++ 12 destroys a temporary made inside a co_await expression twice when it has a destructor (a
// lambda written in place that captures a string, say). Keep such values in named variables before
// the co_await; a predicate must be trivially destructible: capture pointers or references.
template <class F>
concept RoutinePredicate =
    std::is_trivially_destructible_v<std::decay_t<F>> && std::is_invocable_r_v<bool, F&>;

// Tested at once, then once per frame in phase 5, until the predicate holds.
struct WaitUntil {
    template <RoutinePredicate F>
    explicit WaitUntil(F&& p) : predicate(std::forward<F>(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle waiting) noexcept;
    void await_resume() const noexcept {}
};

// Tested at once, then once per frame in phase 5, while the predicate holds.
struct WaitWhile {
    template <RoutinePredicate F>
    explicit WaitWhile(F&& p) : predicate(std::forward<F>(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate(); }
    void await_suspend(Routine::Handle waiting) noexcept;
    void await_resume() const noexcept {}
};

}  // namespace engine
