#include "engine/animation/AnimationCurve.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

struct Sample {
    float t;
    float expected;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
    for (const Sample& s : samples) {
        EXPECT_NEAR(curve.Evaluate(s.t), s.expected, 1e-5f) << "at t = " << s.t;
    }
}

TEST(AnimationCurveTest, LinearHitsItsKeysInterpolatesAndClampsOutside) {
    ExpectSamples(AnimationCurve::Linear(1, 2, 3, 6),
                  {{1, 2}, {3, 6}, {2, 4}, {1.5f, 3}, {2.75f, 5.5f}, {0, 2}, {-10, 2}, {3.5f, 6}, {100, 6}});
}

TEST(AnimationCurveTest, EaseInOutFollowsTheHermiteBasisWithFlatEnds) {
    // Flat tangents leave only the h01 basis: 3s^2 - 2s^3.
    ExpectSamples(AnimationCurve::EaseInOut(0, 0, 2, 4),
                  {{0, 0}, {0.5f, 4 * 0.15625f}, {1, 2}, {1.5f, 4 * 0.84375f}, {2, 4}, {-1, 0}, {3, 4}});
}

TEST(AnimationCurveTest, TangentsShapeTheSegment) {
    // (0,0) leaving with slope 2, (1,1) arriving flat: h01 + 2 h10 at s = 0.5 is 0.5 + 2 * 0.125.
    AnimationCurve curve{{0, 0, 0, 2}, {1, 1, 0, 0}};
    ExpectSamples(curve, {{0.5f, 0.75f}, {0, 0}, {1, 1}});
    // A three-key curve picks the segment around t.
    AnimationCurve hill{{0, 0, 0, 0}, {1, 10, 0, 0}, {2, 0, 0, 0}};
    ExpectSamples(hill, {{0.5f, 5}, {1, 10}, {1.5f, 5}, {2.5f, 0}});
}

TEST(AnimationCurveTest, ConstantSingleKeyEmptyAndSteppedCurves) {
    ExpectSamples(AnimationCurve::Constant(0, 1, 7), {{-1, 7}, {0.5f, 7}, {2, 7}});
    ExpectSamples(AnimationCurve{{2, 3, 0, 0}}, {{0, 3}, {2, 3}, {5, 3}});
    ExpectSamples(AnimationCurve{}, {{0, 0}, {1, 0}});
    const float inf = std::numeric_limits<float>::infinity();
    ExpectSamples(AnimationCurve{{0, 1, 0, inf}, {1, 5, inf, 0}}, {{0.5f, 1}, {0.99f, 1}, {1, 5}});
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrder) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(2, 20), 0u);
    EXPECT_EQ(curve.AddKey(0, 0), 0u);
    EXPECT_EQ(curve.AddKey(1, 10), 1u);
    ASSERT_EQ(curve.length(), 3u);
    EXPECT_EQ(curve.keys()[0].time, 0);
    EXPECT_EQ(curve.keys()[2].value, 20);
    // Flat tangents: at the middle key the value is exact, halfway is the ease midpoint.
    ExpectSamples(curve, {{1, 10}, {0.5f, 5}, {1.5f, 15}});
}

}  // namespace
}  // namespace engine
