// The event system's ray cast over an interface of 500 elements, alone and as a whole frame of
// pointer dispatch.

#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/ui.h"

namespace {

using namespace engine;

constexpr int kColumns = 20;
constexpr int kRows = 25;

// A screen-sized overlay canvas holding a 20 x 25 grid of overlapping 60 x 90 images.
Canvas& BuildGrid() {
    Entity& root = Entity::Create("Canvas");
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    root.AddComponent<GraphicRaycaster>();
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            Entity& cell = Entity::Create("Cell", &root);
            RectTransform& rect = cell.AddComponent<RectTransform>();
            rect.anchoredPosition = {-540 + 27 + column * 54.0f, -960 + 38 + row * 76.8f};
            rect.sizeDelta = {60, 90};
            cell.AddComponent<CanvasRenderer>();
            cell.AddComponent<Image>();
        }
    }
    return canvas;
}

// The ray caster's baseline: the same 500 rectangles with their world placement worked out
// beforehand, each tested against the ray, the hits collected.
void BM_BareRectTest500(benchmark::State& state) {
    Runtime& runtime = Runtime::Instance();
    runtime.Reset();
    Canvas& canvas = BuildGrid();
    struct Placed {
        Matrix4x4 localToWorld;
        Rect rect;
    };
    std::vector<Placed> placed;
    for (std::size_t i = 0; i < canvas.entity().childCount(); ++i) {
        auto& rect = static_cast<RectTransform&>(canvas.entity().GetChild(i).transform());
        placed.push_back({rect.localToWorldMatrix(), rect.rect()});
    }
    const Ray ray = RectTransformUtility::ScreenPointToRay(nullptr, {540, 960});
    std::vector<Vector3> hits;
    for (auto _ : state) {
        hits.clear();
        for (const Placed& p : placed) {
            const auto hit = RectTransformUtility::IntersectPlane(p.localToWorld, ray, true);
            if (hit && p.rect.Contains(hit->local)) {
                hits.push_back(hit->world);
            }
        }
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(hits.size());
    runtime.Reset();
}
BENCHMARK(BM_BareRectTest500);

void BM_GraphicRaycast500(benchmark::State& state) {
    Runtime& runtime = Runtime::Instance();
    runtime.Reset();
    Canvas& canvas = BuildGrid();
    auto& raycaster = *canvas.entity().GetComponent<GraphicRaycaster>();
    std::vector<RaycastResult> results;
    for (auto _ : state) {
        results.clear();
        raycaster.Raycast({540, 960}, results);
        benchmark::DoNotOptimize(results.data());
    }
    state.counters["hits"] = static_cast<double>(results.size());
    runtime.Reset();
}
BENCHMARK(BM_GraphicRaycast500);

// Latching a pointer move and dispatching it: the ray cast, the enter and exit walk and a drag.
void BM_EventSystemFrame500(benchmark::State& state) {
    Runtime& runtime = Runtime::Instance();
    runtime.Reset();
    BuildGrid();
    Entity::Create("EventSystem").AddComponent<EventSystem>();
    auto& input = runtime.System<InputSystem>();
    auto& dispatch = runtime.System<EventSystemDispatch>();
    InputSimulator::MoveMouse({540, 960});
    InputSimulator::PressMouse();
    input.ProcessInput();
    dispatch.ProcessInput();
    bool right = false;
    for (auto _ : state) {
        right = !right;
        InputSimulator::MoveMouse({right ? 600.0f : 540.0f, 960});
        input.ProcessInput();
        dispatch.ProcessInput();
    }
    runtime.Reset();
}
BENCHMARK(BM_EventSystemFrame500);

}  // namespace
