#pragma once
// A curve of keyframes with tangents, evaluated by Hermite interpolation and clamped outside its
// keys: what clips use to animate a single float (one axis of a position, one colour channel...).

#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    // Slopes (value per second) on each side of the key; an infinite slope holds the previous value
    // up to the next key (a stepped curve).
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // The value v from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float v);
    // From (t0, v0) to (t1, v1), flat at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // The curve's value at t: the first key's value before it, the last key's after it, 0 when empty.
    float Evaluate(float t) const;

    // Inserts a key in time order (after any key with the same time); returns its index.
    std::size_t AddKey(const Keyframe& key);
    std::size_t AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
    const std::vector<Keyframe>& keys() const { return keys_; }
    std::size_t length() const { return keys_.size(); }

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
