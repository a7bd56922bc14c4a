// The animation phase of one frame with 100 animators on a small controller.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/engine.h"

namespace {

using namespace engine;

void BM_Animators100_Tick(benchmark::State& state) {
    Runtime& runtime = Runtime::Instance();
    runtime.Reset();
    auto& controller = Assets::Create<AnimatorController>("Door");
    controller.AddBool("Open").AddBool("Locked");
    const auto clip = [](const char* name) {
        auto& c = Assets::Create<AnimationClip>(name);
        c.length = 1;
        c.loop = true;
        return &c;
    };
    controller.AddState("Closed", clip("Closed")).AddTransition("Opened").When("Open");
    controller.AddState("Opened", clip("Opened")).AddTransition("Locked").When("Locked");
    controller.AddState("Locked", clip("Locked"));
    for (int i = 0; i < 100; ++i) {
        Entity& e = Entity::Create("Door " + std::to_string(i));
        auto& animator = e.AddComponent<Animator>();
        animator.runtimeAnimatorController = &controller;
        // Half of them move on, so that both states with a transition are checked every frame.
        animator.SetBool("Open", i % 2 == 1);
    }
    runtime.Tick(1.0 / 60);
    for (auto _ : state) {
        runtime.Tick(1.0 / 60);
    }
    runtime.Reset();
}
BENCHMARK(BM_Animators100_Tick);

}  // namespace
