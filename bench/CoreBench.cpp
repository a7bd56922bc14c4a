// The frame loop's cost against the plainest loop doing the same work.

#include <benchmark/benchmark.h>

#include <coroutine>
#include <exception>
#include <memory>
#include <vector>

#include "engine/engine.h"

namespace {

using namespace engine;

// The bare baselines loop to this directly, while BM_Tick1000Behaviours gets it through Arg. The
// 1000 in the benchmark names is plain text and does not follow a change here.
constexpr int kCount = 1000;

class Empty : public Behaviour {
  protected:
    void Update() override {}
};

class Waiter : public Behaviour {};

// The virtual destructor is needed because the vector deletes each PlainDerived through a Plain
// pointer.
struct Plain {
    virtual ~Plain() = default;
    virtual void Update() {}
};
struct PlainDerived : Plain {
    // The noinline attribute and the memory barrier keep an otherwise empty call from being folded
    // away.
    [[gnu::noinline]] void Update() override { benchmark::ClobberMemory(); }
};

// The baseline: 1,000 virtual calls through base pointers, objects apart on the heap.
void BM_BareLoop1000VirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<Plain>> objects;
    for (int i = 0; i < kCount; ++i) {
        objects.push_back(std::make_unique<PlainDerived>());
    }
    for (auto _ : state) {
        for (auto& o : objects) {
            o->Update();
        }
    }
}
BENCHMARK(BM_BareLoop1000VirtualCalls);

void BM_Tick1000Behaviours(benchmark::State& state) {
    Runtime& runtime = Runtime::Instance();
    runtime.Reset();
    Time::SetFixedDeltaTime(0);  // no fixed steps: the frame's dispatch alone
    for (int i = 0; i < state.range(0); ++i) {
        Entity::Create("E").AddComponent<Empty>();
    }
    // One untimed tick first, so that work done only on the first frame stays out of the
    // measurement.
    runtime.Tick(1.0 / 64);
    for (auto _ : state) {
        runtime.Tick(1.0 / 64);
    }
    runtime.Reset();
}
// The run with 0 entities measures the frame's fixed cost; subtracting it from the 1,000 run and
// dividing by 1,000 gives the cost per behaviour.
BENCHMARK(BM_Tick1000Behaviours)->Arg(kCount)->Arg(0);

// The routines' baseline: 1,000 bare coroutine handles that each suspend again when resumed.
struct BareCoroutine {
    struct promise_type {
        BareCoroutine get_return_object() {
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        // Creating the coroutine runs none of its body: the first resume enters the loop and stops
        // at the co_await, later ones go once round it.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    // A plain handle with no destructor: the coroutine frame outlives this struct until someone
    // calls destroy.
    std::coroutine_handle<promise_type> handle;
};

BareCoroutine SuspendForever() {
    for (;;) {
        co_await std::suspend_always{};
    }
}

void BM_BareResume1000Coroutines(benchmark::State& state) {
    std::vector<std::coroutine_handle<>> handles;
    for (int i = 0; i < kCount; ++i) {
        handles.push_back(SuspendForever().handle);
    }
    for (auto _ : state) {
        for (std::coroutine_handle<> h : handles) {
            h.resume();
        }
        benchmark::ClobberMemory();
    }
    // SuspendForever never finishes, so its frames must be destroyed by hand, which is allowed
    // because each is suspended here.
    for (std::coroutine_handle<> h : handles) {
        h.destroy();
    }
}
BENCHMARK(BM_BareResume1000Coroutines);

Routine WaitForever() {
    for (;;) {
        co_await NextFrame();
    }
}

void BM_Resume1000RoutinesWaitingOneFrame(benchmark::State& state) {
    Runtime& runtime = Runtime::Instance();
    runtime.Reset();
    Time::SetFixedDeltaTime(0);
    Waiter& host = Entity::Create("Host").AddComponent<Waiter>();
    for (int i = 0; i < kCount; ++i) {
        host.StartRoutine(WaitForever());
    }
    runtime.Tick(1.0 / 64);
    for (auto _ : state) {
        runtime.Tick(1.0 / 64);
    }
    runtime.Reset();
}
BENCHMARK(BM_Resume1000RoutinesWaitingOneFrame);

}  // namespace
