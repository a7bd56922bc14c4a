#pragma once
// What the Animator and the Animation component share when they play a clip: finding the events a
// frame's advance passed, sending them to the entity, and putting the clip's curves on the picture.

#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Math.h"

namespace engine {

class Behaviour;
class Transform;

namespace detail {

// The events of `clip` met while its play time went from `from` to `to` (seconds, unwrapped: a
// looping clip meets its events again on every loop), in the order they were met. The window
// excludes `from` unless `includeFrom` (the state was entered at that time).
std::vector<const AnimationEvent*> EventsPassed(const AnimationClip& clip, double from, double to,
                                                bool includeFrom);

// The time within the clip at which its curves are read: wrapped for a looping clip, else clamped.
double ClipLocalTime(const AnimationClip& clip, double time);

// Sends animation events to the behaviours of one component's entity, warning once per name about
// a message that nothing answers.
class AnimationEventSender {
  public:
    // Every behaviour on the owner's entity that answers is called; exceptions are logged.
    void Send(Behaviour& owner, const AnimationEvent& event);
    void Forget() { unanswered_.clear(); }

  private:
    std::vector<std::string> unanswered_;
};

// The values a clip's curves give at one moment, per target and property. A pose points at its
// clips' paths, so it is sampled, blended and applied within one step.
class CurvePose {
  public:
    void Sample(const AnimationClip& clip, double time);
    // Moves every value toward what `other` gives by `weight` (0: this pose, 1: other).
    void BlendToward(const CurvePose& other, float weight);
    void Apply(Transform& root) const;
    void Clear() { groups_.clear(); }
    bool empty() const { return groups_.empty(); }

  private:
    struct Group {
        const std::string* path;
        AnimatedProperty property;
        Vector4 value{0, 0, 0, 0};
        unsigned mask = 0;
    };
    Group& Find(const std::string& path, AnimatedProperty property);
    std::vector<Group> groups_;
};

}  // namespace detail
}  // namespace engine
