#pragma once
// The One-Euro filter: a low-pass filter whose cut-off rises with the signal's speed, so a still
// marker's pose does not shake and a moving one does not lag. `OneEuroFilter` smooths one number;
// `PoseFilter` smooths a marker's pose (each coordinate of its position, and its rotation).

#include <array>

#include "engine/ar/Pose.h"

namespace lumora::frontend {

class OneEuroFilter {
  public:
    struct Settings {
        // The cut-off at rest, in hertz; how fast it rises with the speed (per unit per second);
        // the cut-off the speed itself is smoothed with.
        double minCutoff = 1.0;
        double beta = 0.0;
        double speedCutoff = 1.0;
    };

    OneEuroFilter() = default;
    explicit OneEuroFilter(const Settings& settings) : settings_(settings) {}

    // The smoothed value of `value`, `dt` seconds after the last one; the first value passes as is.
    double Filter(double value, double dt);
    void Reset() { started_ = false; }

  private:
    Settings settings_;
    bool started_ = false;
    double value_ = 0;
    double speed_ = 0;
};

class PoseFilter {
  public:
    struct Settings {
        OneEuroFilter::Settings position{1.5, 40.0, 1.0};
        OneEuroFilter::Settings rotation{1.5, 8.0, 1.0};
    };

    PoseFilter() : PoseFilter(Settings{}) {}
    explicit PoseFilter(const Settings& settings);

    engine::ar::Pose Filter(const engine::ar::Pose& pose, double dt);
    void Reset();

  private:
    std::array<OneEuroFilter, 3> position_;
    std::array<OneEuroFilter, 4> rotation_;
    bool started_ = false;
    engine::Quaternion last_ = engine::math::Identity();
};

}  // namespace lumora::frontend
