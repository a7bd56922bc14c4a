#pragma once
// Game time, advanced once per frame by the runtime.

namespace engine {

class Time {
  public:
    // The frame's step; inside FixedUpdate, the fixed step.
    static double deltaTime();
    static double time();
    static long long frameCount();
    static double fixedDeltaTime();
    static void SetFixedDeltaTime(double step);
};

}  // namespace engine
