#include "frontend/tracking/OneEuroFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace lumora::frontend {
namespace {

constexpr double kDt = 1.0 / 60;

// A still value with jitter comes out much steadier; a value that starts moving is followed closely
// once the filter sees the speed (and more closely than with the cut-off held at its rest value).
TEST(OneEuroFilterTest, SteadiesAStillValueAndFollowsAMovingOne) {
    std::mt19937 random(7);
    std::normal_distribution<double> jitter(0, 0.002);
    OneEuroFilter still({1.0, 40.0, 1.0});
    double spreadIn = 0, spreadOut = 0;
    for (int i = 0; i < 240; ++i) {
        const double in = 0.3 + jitter(random);
        const double out = still.Filter(in, kDt);
        if (i >= 60) {
            spreadIn += (in - 0.3) * (in - 0.3);
            spreadOut += (out - 0.3) * (out - 0.3);
        }
    }
    EXPECT_LT(spreadOut, spreadIn / 4);

    OneEuroFilter adaptive({1.0, 40.0, 1.0});
    OneEuroFilter fixed({1.0, 0.0, 1.0});
    double lagAdaptive = 0, lagFixed = 0;
    for (int i = 0; i <= 60; ++i) {
        const double in = 0.3 * i * kDt;  // 30 cm a second
        lagAdaptive = in - adaptive.Filter(in, kDt);
        lagFixed = in - fixed.Filter(in, kDt);
    }
    EXPECT_LT(lagAdaptive, 0.01);
    EXPECT_LT(lagAdaptive, lagFixed / 3);
    // The first value after a reset passes as is.
    adaptive.Reset();
    EXPECT_EQ(adaptive.Filter(-2.5, kDt), -2.5);
}

// The same turn given as q and as -q, frame after frame, stays that turn.
TEST(OneEuroFilterTest, APoseWhoseQuaternionFlipsSignStaysTheSameTurn) {
    PoseFilter filter;
    engine::ar::Pose pose;
    pose.position = {0.01f, -0.02f, 0.4f};
    pose.rotation = glm::normalize(engine::Quaternion(0.9f, 0.3f, -0.2f, 0.1f));
    for (int i = 0; i < 20; ++i) {
        engine::ar::Pose given = pose;
        if (i % 2 == 1) {
            given.rotation = -given.rotation;
        }
        const engine::ar::Pose out = filter.Filter(given, kDt);
        EXPECT_LT(glm::degrees(glm::angle(out.rotation * glm::inverse(pose.rotation))), 0.1f) << i;
        EXPECT_LT(glm::distance(out.position, pose.position), 1e-5f);
    }
}

}  // namespace
}  // namespace lumora::frontend
