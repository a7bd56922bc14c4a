/*
 * Smooths numbers and poses over time, from state kept between calls. A pose runs through seven
 * independent number filters, three for position and four for the quaternion, so one pose filter
 * must serve a single marker and get its poses in time order.
 */
#include "frontend/tracking/OneEuroFilter.h"

#include <cmath>
#include <numbers>

namespace lumora::frontend {
namespace {

// The smoothing factor of a first-order low-pass filter at `cutoff` hertz over `dt` seconds.
double Alpha(double cutoff, double dt) {
    // At 1 Hz and dt = 1/60, tau is 0.159 and the result 0.095; at 10 Hz it is 0.51, so a higher
    // cut-off follows the input more closely.
    const double tau = 1.0 / (2 * std::numbers::pi * cutoff);
    return 1.0 / (1.0 + tau / dt);
}

}  // namespace

double OneEuroFilter::Filter(double value, double dt) {
    // A step of 0 would divide by zero below, so the value is taken as is; written as !(dt > 0),
    // the test catches NaN too.
    if (!started_ || !(dt > 0)) {
        if (!started_) {
            speed_ = 0;
        }
        started_ = true;
        value_ = value;
        return value_;
    }
    const double speed = (value - value_) / dt;
    speed_ += Alpha(settings_.speedCutoff, dt) * (speed - speed_);
    // With minCutoff 1.5 and beta 40, a smoothed speed of 0.1 gives 5.5 Hz.
    const double cutoff = settings_.minCutoff + settings_.beta * std::abs(speed_);
    value_ += Alpha(cutoff, dt) * (value - value_);
    return value_;
}

PoseFilter::PoseFilter(const Settings& settings) {
    for (OneEuroFilter& f : position_) {
        f = OneEuroFilter(settings.position);
    }
    for (OneEuroFilter& f : rotation_) {
        f = OneEuroFilter(settings.rotation);
    }
}

engine::ar::Pose PoseFilter::Filter(const engine::ar::Pose& pose, double dt) {
    engine::Quaternion q = pose.rotation;
    // q and -q are the same turn: follow the one nearer the last, so the numbers stay continuous.
    if (started_ && glm::dot(q, last_) < 0) {
        q = -q;
    }
    started_ = true;
    engine::ar::Pose out;
    for (int i = 0; i < 3; ++i) {
        out.position[i] =
            static_cast<float>(position_[static_cast<std::size_t>(i)].Filter(pose.position[i], dt));
    }
    engine::Quaternion smoothed;
    smoothed.x = static_cast<float>(rotation_[0].Filter(q.x, dt));
    smoothed.y = static_cast<float>(rotation_[1].Filter(q.y, dt));
    smoothed.z = static_cast<float>(rotation_[2].Filter(q.z, dt));
    smoothed.w = static_cast<float>(rotation_[3].Filter(q.w, dt));
    last_ = q;
    // The four parts are filtered separately, which does not keep unit length.
    out.rotation = glm::normalize(smoothed);
    return out;
}

void PoseFilter::Reset() {
    for (OneEuroFilter& f : position_) {
        f.Reset();
    }
    for (OneEuroFilter& f : rotation_) {
        f.Reset();
    }
    started_ = false;
}

}  // namespace lumora::frontend
