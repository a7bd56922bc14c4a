/*
 * Builds curves of keyframes and evaluates them; each key goes in through AddKey, whose time order
 * Evaluate needs for its binary search and its end checks.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& k : keys) {
        AddKey(k);
    }
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope is then 0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve{{t0, v0, 0, slope}, {t1, v1, slope, 0}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    return AnimationCurve{{t0, v, 0, 0}, {t1, v, 0, 0}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve{{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

std::size_t AnimationCurve::AddKey(const Keyframe& key) {
    // With keys at 0, 1 and 2, a new key at 1 goes to index 2.
    const auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
    const auto index = static_cast<std::size_t>(at - keys_.begin());
    keys_.insert(at, key);
    return index;
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) {
        return 0;
    }
    if (t <= keys_.front().time) {
        return keys_.front().value;
    }
    if (t >= keys_.back().time) {
        return keys_.back().value;
    }
    // The segment [a, b] with a.time <= t < b.time.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                       [](float time, const Keyframe& k) { return time < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float span = b.time - a.time;
    // Infinity times a zero weight would be NaN, so a step returns before the weights are used.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) {
        return a.value;
    }
    // The span turns slopes per second into slopes per segment. Linear(0, 0, 2, 10) has slope 5;
    // at t = 1, s is 0.5 and the sum is 0 + 1.25 + 5 - 1.25 = 5.
    const float s = (t - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
