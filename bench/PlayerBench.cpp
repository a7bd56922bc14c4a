// One whole frame of the desktop player at 1280 x 720: the game's logic (Tick) and all its drawing
// (the virtual table rendered through its camera, the augmented content of three tracked cards,
// the interface), on SDL's offscreen video driver with the software renderer; with the camera held
// still, and turning every frame; the cards' poses known to the table, or found by the marker
// detector in the table's grey frames.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "content/boot/BootScene.h"
#include "engine/engine.h"
#include "frontend/camera/VirtualTable.h"
#include "frontend/camera/VirtualTableMarkers.h"
#include "frontend/draw/DrawPhase.h"
#include "frontend/draw/FrameRenderer.h"
#include "frontend/draw/PictureCache.h"
#include "frontend/text/TextRenderer.h"
#include "frontend/tracking/AprilTagMarkerSource.h"
#include "frontend/window/Window.h"
#include "game/ar/MarkerType.h"

namespace {

namespace fe = lumora::frontend;

// `moving`: the camera turns a little every frame, so the table is seen afresh each time.
// `detect`: the marker detector finds the cards.
void PlayerFrame(benchmark::State& state, bool moving, bool detect = false) {
    // Drawing on the CPU, on one thread: the software renderer.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    // The window's pixels stay in memory too, with no GL library behind them.
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    std::string error;
    if (!fe::StartSdl(false, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Runtime& runtime = engine::Runtime::Instance();
    runtime.Reset();
    engine::Services::InstallDesktop(LUMORA_PACKAGED_DIR);
    engine::Screen::SetResolution(fe::VirtualTable::kWidth, fe::VirtualTable::kHeight);
    fe::Window::Options options;
    options.hidden = true;
    options.width = 1280;
    options.height = 720;
    options.fitDesktop = false;
    fe::Window window(options);
    fe::PictureCache pictures(window.renderer(), LUMORA_PACKAGED_DIR);
    fe::TextRenderer text(window.renderer());
    fe::FrameRenderer frames(window.renderer(), pictures, text);
    std::vector<fe::VirtualTable::Card> cards;
    for (int id = 0; id <= 16; ++id) {
        cards.push_back({id, ::ToString(static_cast<MarkerType>(id)), {}, 0});
    }
    fe::VirtualTable table(window.renderer(), cards);
    if (detect) {
        engine::ar::MarkerSource::Install(std::make_unique<fe::AprilTagMarkerSource>(table));
    } else {
        engine::ar::MarkerSource::Install(std::make_unique<fe::KnownPoseMarkerSource>(table));
    }
    // A view with exactly three cards in it: the first row's first cards, seen from close by.
    table.view().target = {(table.cards()[0].place.x + table.cards()[2].place.x) / 2,
                           table.cards()[0].place.y};
    table.view().distance = 0.2f;
    table.view().pitch = 70;
    fe::KnownPoseMarkerSource probe(table);
    while (probe.Visible().size() < 3 && table.view().distance < 1.2f) {
        table.view().distance += 0.01f;
    }
    runtime.System<fe::DrawPhase>().draw = [&] {
        table.Render(
            fe::VisibleRegion(table.width(), table.height(), window.viewWidth(), window.viewHeight()));
        frames.Draw(&table);
    };
    lumora::content::RegisterBootScene();
    engine::SceneManager::LoadScene(lumora::content::kBootSceneName);
    for (int i = 0; i < 30; ++i) {
        window.BeginFrame();
        runtime.Tick(1.0 / 60);
        window.Present();
    }
    bool left = false;
    for (auto _ : state) {
        if (moving) {
            table.Turn(left ? -0.05f : 0.05f);
            left = !left;
        }
        window.BeginFrame();
        runtime.Tick(1.0 / 60);
        window.Present();
    }
    state.counters["cards"] = static_cast<double>(probe.Visible().size());
    if (detect) {
        state.counters["found"] = static_cast<double>(engine::ar::MarkerSource::Current().Visible().size());
    }
    runtime.System<fe::DrawPhase>().draw = nullptr;
    runtime.Reset();
}
void BM_PlayerFrameThreeCards1280x720(benchmark::State& state) {
    PlayerFrame(state, false);
}
BENCHMARK(BM_PlayerFrameThreeCards1280x720)->Unit(benchmark::kMillisecond);

void BM_PlayerFrameThreeCards1280x720MovingCamera(benchmark::State& state) {
    PlayerFrame(state, true);
}
BENCHMARK(BM_PlayerFrameThreeCards1280x720MovingCamera)->Unit(benchmark::kMillisecond);

void BM_PlayerFrameThreeCards1280x720Detected(benchmark::State& state) {
    PlayerFrame(state, false, true);
}
BENCHMARK(BM_PlayerFrameThreeCards1280x720Detected)->Unit(benchmark::kMillisecond);

void BM_PlayerFrameThreeCards1280x720DetectedMovingCamera(benchmark::State& state) {
    PlayerFrame(state, true, true);
}
BENCHMARK(BM_PlayerFrameThreeCards1280x720DetectedMovingCamera)->Unit(benchmark::kMillisecond);

}  // namespace
