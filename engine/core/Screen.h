#pragma once
// The screen the game draws on: its size in pixels (a runtime setting) and its sleep time-out.

namespace engine {

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
  public:
    static int width();
    static int height();
    static void SetResolution(int width, int height);
    static int sleepTimeout();
    static void SetSleepTimeout(int timeout);
};

}  // namespace engine
