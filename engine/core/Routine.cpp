#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {

void Await(Routine::Handle waiting, RoutineWait wait) {
    RoutineState* state = waiting.promise().state;
    state->top = waiting;
    state->wait = wait;
    state->waitFrame = Time::frameCount();
    Runtime::Instance().Scheduler().Add(wait, state->shared_from_this());
}

}  // namespace

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.state == nullptr || promise.state->exception || !promise.continuation) {
        return std::noop_coroutine();
    }
    promise.state->top = promise.continuation;
    return promise.continuation;
}

void Routine::promise_type::unhandled_exception() {
    if (state != nullptr && !state->exception) {
        state->exception = std::current_exception();
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) {
        handle_.destroy();
    }
}

std::coroutine_handle<> Routine::await_suspend(Handle outer) noexcept {
    promise_type& inner = handle_.promise();
    inner.state = outer.promise().state;
    inner.continuation = outer;
    inner.state->top = handle_;
    return handle_;
}

std::shared_ptr<RoutineState> RoutineState::Launch(Routine routine, Behaviour* owner) {
    auto state = std::make_shared<RoutineState>();
    state->root = std::move(routine);
    state->root.handle_.promise().state = state.get();
    state->top = state->root.handle_;
    state->owner = owner;
    return state;
}

void RoutineState::Resume() {
    // Every caller holds a shared reference to this state while it runs.
    if (ended || !top) {
        return;
    }
    if (stopRequested) {
        End();
        return;
    }
    running = true;
    wait = RoutineWait::None;
    if (condition) {
        condition = nullptr;
    }
    top.resume();
    running = false;
    if (exception) {
        std::string line;
        try {
            std::rethrow_exception(exception);
        } catch (...) {
            line = detail::DescribeCurrentException();
        }
        line += " (in a routine";
        if (Behaviour* b = owner.Get()) {
            line += " of " + b->ToString();
        }
        line += ")";
        Debug::LogError(line);
        End();
    } else if (root.handle_.done() || stopRequested) {
        End();
    }
}

void RoutineState::Stop() {
    if (ended) {
        return;
    }
    if (running) {
        stopRequested = true;
        return;
    }
    End();
}

void RoutineState::End() {
    if (ended) {
        return;
    }
    const auto keepAlive = shared_from_this();
    ended = true;
    wait = RoutineWait::None;
    condition = nullptr;
    top = {};
    {
        // Destroying the root frame destroys the frames of the routines it awaits.
        Routine frames = std::move(root);
    }
    ResumeWaiters(std::exchange(waiters, {}));
}

void RoutineState::Park(Routine::Handle waiting, std::vector<std::shared_ptr<RoutineState>>& waiters) {
    RoutineState* state = waiting.promise().state;
    state->top = waiting;
    state->wait = RoutineWait::OtherRoutine;
    waiters.push_back(state->shared_from_this());
}

void RoutineState::ResumeWaiters(std::vector<std::shared_ptr<RoutineState>> waiters) {
    for (auto& w : waiters) {
        if (!w->ended && w->wait == RoutineWait::OtherRoutine) {
            w->Resume();
        }
    }
}

void RoutineHandle::await_suspend(Routine::Handle waiting) noexcept {
    RoutineState::Park(waiting, state_->waiters);
}

void WaitForSeconds::await_suspend(Routine::Handle waiting) noexcept {
    waiting.promise().state->resumeAt = Time::time() + seconds;
    Await(waiting, RoutineWait::Seconds);
}

void NextFrame::await_suspend(Routine::Handle waiting) noexcept {
    Await(waiting, RoutineWait::NextFrame);
}
void EndOfFrame::await_suspend(Routine::Handle waiting) noexcept {
    Await(waiting, RoutineWait::EndOfFrame);
}
void NextFixedStep::await_suspend(Routine::Handle waiting) noexcept {
    Await(waiting, RoutineWait::FixedStep);
}

void WaitUntil::await_suspend(Routine::Handle waiting) noexcept {
    waiting.promise().state->condition = predicate;
    Await(waiting, RoutineWait::Condition);
}

void WaitWhile::await_suspend(Routine::Handle waiting) noexcept {
    waiting.promise().state->condition = [p = predicate] { return !p(); };
    Await(waiting, RoutineWait::Condition);
}

void RoutineScheduler::Add(RoutineWait wait, std::shared_ptr<RoutineState> state) {
    switch (wait) {
        case RoutineWait::NextFrame:
            nextFrame_.push_back(std::move(state));
            break;
        case RoutineWait::Condition:
            conditions_.push_back(std::move(state));
            break;
        case RoutineWait::Seconds:
            seconds_.push_back(std::move(state));
            break;
        case RoutineWait::FixedStep:
            fixedStep_.push_back(std::move(state));
            break;
        case RoutineWait::EndOfFrame:
            endOfFrame_.push_back(std::move(state));
            break;
        case RoutineWait::None:
        case RoutineWait::OtherRoutine:
            break;
    }
}

template <class Ready>
void RoutineScheduler::ResumeReady(List& list, Ready ready) {
    // Routines that start waiting while this list is resumed wait for the next turn.
    List current = std::move(list);
    list.clear();
    List kept;
    for (auto& state : current) {
        if (state->ended) {
            continue;
        }
        bool isReady = false;
        if (!detail::GuardedCall("a routine's wait condition", state->owner.Get(),
                                 [&] { isReady = ready(*state); })) {
            state->Stop();
            continue;
        }
        if (isReady) {
            state->Resume();
        } else {
            kept.push_back(std::move(state));
        }
    }
    kept.insert(kept.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
    list = std::move(kept);
}

void RoutineScheduler::ResumeFrameWaits(long long frame, double time) {
    ResumeReady(nextFrame_, [frame](const RoutineState& s) { return frame > s.waitFrame; });
    ResumeReady(conditions_, [frame](const RoutineState& s) { return frame > s.waitFrame && s.condition(); });
    // Game time is a sum of frame steps, and steps such as 1/60 s do not add up exactly in binary:
    // a wait that ends a hair's breadth after the frame that reaches it still ends in that frame.
    constexpr double kRoundingSlack = 1e-6;
    ResumeReady(seconds_, [time](const RoutineState& s) { return time + kRoundingSlack >= s.resumeAt; });
}

void RoutineScheduler::ResumeFixedStep() {
    ResumeReady(fixedStep_, [](const RoutineState&) { return true; });
}

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeReady(endOfFrame_, [](const RoutineState&) { return true; });
}

void RoutineScheduler::Clear() {
    List all;
    for (List* list : {&nextFrame_, &conditions_, &seconds_, &fixedStep_, &endOfFrame_}) {
        all.insert(all.end(), list->begin(), list->end());
        list->clear();
    }
    for (auto& state : all) {
        state->Stop();
    }
}

}  // namespace engine
