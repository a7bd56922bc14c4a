/*
 * Runs frames on the calling thread until running_ is cleared. Each turn handles the waiting
 * events, measures the time since the last turn, calls beforeTick, then ticks and calls afterTick
 * between BeginFrame and Present, and sleeps off the rest of the frame when paced.
 */
#include "frontend/window/FrameLoop.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Runtime.h"
#include "frontend/input/InputRouter.h"
#include "frontend/window/Window.h"

namespace lumora::frontend {

void FrameLoop::Run() {
    running_ = true;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    constexpr double kShortest = 1.0 / 60;
    // A long stall (a dragged window, a debugger) counts as one slow frame, not a leap in time.
    constexpr double kLongest = 0.1;
    bool first = true;
    while (running_) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (!input_.Handle(event)) {
                running_ = false;
            }
        }
        if (!running_) {
            break;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        double dt = first ? kShortest : static_cast<double>(now - last) / frequency;
        first = false;
        last = now;
        dt = std::min(dt, kLongest);
        if (beforeTick) {
            beforeTick(dt);
            // Stopping here leaves before BeginFrame, so no frame is begun without being
            // presented.
            if (!running_) {
                break;
            }
        }
        window_.BeginFrame();
        if (tick) {
            // running_ is read after the tick, so a stop asked for during it holds even if it
            // returns true.
            running_ = tick(dt) && running_;
        } else {
            engine::Runtime::Instance().Tick(dt);
        }
        if (afterTick) {
            afterTick(dt);
        }
        window_.Present();
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (paced && spent < kShortest) {
            // Cut to whole milliseconds: 4 ms spent leaves 12.67, and the sleep asks for 12.
            SDL_Delay(static_cast<Uint32>((kShortest - spent) * 1000));
        }
    }
}

}  // namespace lumora::frontend
