#pragma once
// The window's frame loop: events to the input router, the per-frame hook, one runtime Tick with
// the real elapsed time (drawing happens in the Tick's drawing phase, into the window's frame
// picture), the after-frame hook, then the picture is shown. At most 60 frames a second.

#include <functional>

namespace lumora::frontend {

class InputRouter;
class Window;

class FrameLoop {
  public:
    FrameLoop(Window& window, InputRouter& input) : window_(window), input_(input) {}

    // Before each Tick, with the frame's time in seconds; it may change it (a replay ticks the
    // recorded time) or call Stop(). Scripted sessions drive the game from here.
    std::function<void(double& dt)> beforeTick;
    // After each Tick, before the picture is shown (the frame can be written to a PNG here).
    std::function<void(double dt)> afterTick;
    // When set, the frame's tick in place of Runtime::Tick(dt): it advances the game itself (a
    // scripted session steps one frame of its own time, or none) and returns false once it is over;
    // the loop then shows that frame and stops.
    std::function<bool(double dt)> tick;
    // At most 60 frames a second; false draws them as fast as they come.
    bool paced = true;

    // Runs until the window closes or Stop() is called.
    void Run();
    void Stop() { running_ = false; }

  private:
    Window& window_;
    InputRouter& input_;
    bool running_ = false;
};

}  // namespace lumora::frontend
