#pragma once
// A clip: a length, a loop flag, the events it sends along the way and the curves it plays on the
// transforms and graphics of an entity and its children. Used by the Animator and by Animation.

#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Asset.h"
#include "engine/core/Messages.h"

namespace engine {

// A message the clip sends to its entity's behaviours when its time is passed.
struct AnimationEvent {
    float time = 0;
    std::string functionName;
    MessageArg argument;
};

// What a curve drives; the axis picks x, y, z (or r, g, b, a for a colour).
enum class AnimatedProperty : int { LocalPosition, LocalEulerAngles, LocalScale, Color };

struct AnimationCurveBinding {
    // The child the curve drives, by path of names from the animated entity ("Arm/Hand"); empty: the
    // entity itself.
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    int axis = 0;
    AnimationCurve curve;
};

class AnimationClip : public Asset {
  public:
    // Seconds.
    float length = 1;
    bool loop = false;
    std::vector<AnimationEvent> events;
    std::vector<AnimationCurveBinding> curves;

    bool isLooping() const { return loop; }

    AnimationClip& AddEvent(float time, std::string functionName, MessageArg argument = {});
    AnimationClip& SetCurve(std::string path, AnimatedProperty property, int axis, AnimationCurve curve);
    // Curves for all three axes of a transform property at once.
    AnimationClip& SetCurves(std::string path, AnimatedProperty property, const AnimationCurve& x,
                             const AnimationCurve& y, const AnimationCurve& z);
};

}  // namespace engine
