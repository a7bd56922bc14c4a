#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/log/Debug.h"

namespace engine {
namespace {

void Await(Routine::Handle waiting, RoutineWait wait) {
    RoutineState& state = *waiting.promise().state;
    state.top = waiting;
    state.wait = wait;
    if (!state.resumedByScheduler) {
        detail::ScheduleWait(state);
    }
}

}  // namespace

void detail::ScheduleWait(RoutineState& state) {
    state.waitFrame = Time::frameCount();
    Runtime::Instance().Scheduler().Add(state.wait, state.shared_from_this());
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (promise.state == nullptr) {
        return std::noop_coroutine();
    }
    if (!promise.continuation) {
        // Only the outermost routine has nothing to go back to.
        promise.state->returned = true;
        return std::noop_coroutine();
    }
    if (promise.state->exception) {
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

void RoutineState::Finish() {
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
    }
    End();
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
    ++changes_;
    if (List* list = ListFor(wait)) {
        RoutineState* filed = state.get();
        if (!filed->scheduled) {
            filed->scheduled = std::move(state);
        }
        list->push_back(filed);
    }
}

[[gnu::noinline]] void RoutineScheduler::Release(RoutineState& state) {
    const auto release = std::move(state.scheduled);
}

RoutineScheduler::~RoutineScheduler() {
    for (List* list : {&nextFrame_, &conditions_, &seconds_, &fixedStep_, &endOfFrame_}) {
        for (RoutineState* state : std::exchange(*list, {})) {
            Release(*state);
        }
    }
}

RoutineScheduler::List* RoutineScheduler::ListFor(RoutineWait wait) {
    switch (wait) {
        case RoutineWait::NextFrame:
            return &nextFrame_;
        case RoutineWait::Condition:
            return &conditions_;
        case RoutineWait::Seconds:
            return &seconds_;
        case RoutineWait::FixedStep:
            return &fixedStep_;
        case RoutineWait::EndOfFrame:
            return &endOfFrame_;
        case RoutineWait::None:
        case RoutineWait::OtherRoutine:
            break;
    }
    return nullptr;
}

template <bool Guarded, class Ready>
void RoutineScheduler::ResumeReady(List& list, Ready ready) {
    // Routines that start waiting while this list is resumed wait for the next turn: they land in
    // `list`, which starts empty, after the ones that stay, in the order they started waiting.
    // Those that wait here again are written back over the entries already passed, and the ones
    // that stay into a buffer as long as the list, both through plain counts the loop keeps in
    // registers: a routine's step is opaque to the compiler, and a list's own end written and read
    // again across it on every entry would chain the entries one after another.
    List current = std::move(currentBuffer_);
    current.swap(list);
    const std::size_t count = current.size();
    if (keptBuffer_.size() < count) {
        keptBuffer_.resize(count);
    }
    RoutineState** const entries = current.data();
    RoutineState** const kept = keptBuffer_.data();
    std::size_t keptCount = 0;
    std::size_t againCount = 0;
    // The size of `list` when the entries waiting again last joined it, and the filings and clears
    // seen then.
    std::size_t joined = 0;
    std::uint64_t changes = changes_;
    std::uint64_t clears = clears_;
    const long long frame = Time::frameCount();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState* const entry = entries[i];
        RoutineState& state = *entry;
        if (state.ended) {
            Release(state);
            continue;
        }
        bool isReady = false;
        if constexpr (Guarded) {
            if (!detail::GuardedCall("a routine's wait condition", state.owner.Get(),
                                     [&] { isReady = ready(state); })) {
                state.Stop();
                Release(state);
                continue;
            }
        } else {
            isReady = ready(state);
        }
        if (!isReady) {
            kept[keptCount++] = entry;
            continue;
        }
        if constexpr (Guarded) {
            // The condition has done its job; what it captured goes before the routine goes on.
            state.condition = nullptr;
        }
        state.resumedByScheduler = true;
        state.Resume();
        state.resumedByScheduler = false;
        if (changes != changes_) [[unlikely]] {
            // The step filed other routines, maybe in this list, or cleared the scheduler: what
            // waits here again so far is dealt with as if it had been in the list all along.
            if (clears != clears_ || list.size() != joined) {
                Rejoin(list, joined, entries, againCount, clears != clears_);
                againCount = 0;
            }
            changes = changes_;
            clears = clears_;
            joined = list.size();
        }
        if (state.ended) {
            Release(state);
        } else if (state.wait == RoutineWait::NextFrame && &list == &nextFrame_) {
            state.waitFrame = frame;
            entries[againCount++] = entry;
        } else if (List* next = ListFor(state.wait); next == &list) {
            state.waitFrame = frame;
            entries[againCount++] = entry;
        } else if (next != nullptr) {
            state.waitFrame = frame;
            next->push_back(entry);
        } else {
            Release(state);
        }
    }
    if (clears != clears_ || list.size() != joined) {
        Rejoin(list, joined, entries, againCount, clears != clears_);
        againCount = 0;
    }
    if (keptCount == 0 && list.empty()) {
        // The usual frame: every routine waits here again, and the list is the one just passed.
        current.resize(againCount);
        list.swap(current);
    } else {
        list.insert(list.end(), entries, entries + againCount);
        list.insert(list.begin(), kept, kept + keptCount);
    }
    current.clear();
    currentBuffer_ = std::move(current);
}

void RoutineScheduler::Rejoin(List& list, std::size_t joined, RoutineState** entries, std::size_t againCount,
                              bool cleared) {
    if (cleared) {
        // As the clear would have done to them, had they been filed.
        std::vector<std::shared_ptr<RoutineState>> all;
        for (std::size_t i = 0; i < againCount; ++i) {
            if (entries[i]->scheduled) {
                all.push_back(std::move(entries[i]->scheduled));
            }
        }
        for (auto& state : all) {
            state->Stop();
        }
        return;
    }
    // They started waiting before the routines filed in the list since they last joined it.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(joined), entries, entries + againCount);
}

void RoutineScheduler::ResumeFrameWaits(long long frame, double time) {
    ResumeReady<false>(nextFrame_, [frame](const RoutineState& s) { return frame > s.waitFrame; });
    ResumeReady<true>(conditions_,
                      [frame](const RoutineState& s) { return frame > s.waitFrame && s.condition(); });
    // Game time is a sum of frame steps, and steps such as 1/60 s do not add up exactly in binary:
    // a wait that ends a hair's breadth after the frame that reaches it still ends in that frame.
    constexpr double kRoundingSlack = 1e-6;
    ResumeReady<false>(seconds_,
                       [time](const RoutineState& s) { return time + kRoundingSlack >= s.resumeAt; });
}

void RoutineScheduler::ResumeFixedStep() {
    ResumeReady<false>(fixedStep_, [](const RoutineState&) { return true; });
}

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeReady<false>(endOfFrame_, [](const RoutineState&) { return true; });
}

void RoutineScheduler::Clear() {
    ++clears_;
    ++changes_;
    // A list being resumed right now is not among these: its pass lets go of what this stops.
    std::vector<std::shared_ptr<RoutineState>> all;
    for (List* list : {&nextFrame_, &conditions_, &seconds_, &fixedStep_, &endOfFrame_}) {
        for (RoutineState* state : *list) {
            if (state->scheduled) {
                all.push_back(std::move(state->scheduled));
            }
        }
        list->clear();
    }
    for (auto& state : all) {
        state->Stop();
    }
}

}  // namespace engine
