/*
 * Collects the events that a span of play time passes, delivers an event to the behaviours on an
 * entity, and writes curve values to transforms and colours. Curve values first gather in a pose,
 * with one group per target path and property and a mask of the channels that hold a value.
 * Sampling fills the groups, blending mixes in a second pose, and applying writes them out. A pose
 * keeps what earlier samples left until it is cleared.
 */
#include "engine/animation/ClipPlayback.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/ColorAnimatable.h"
#include "engine/core/Entity.h"
#include "engine/core/Guard.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"

namespace engine::detail {

// The result points into clip.events, so it must be used before that list changes. A looping clip
// can yield the same event several times.
std::vector<const AnimationEvent*> EventsPassed(const AnimationClip& clip, double from, double to,
                                                bool includeFrom) {
    std::vector<const AnimationEvent*> passed;
    if (clip.events.empty() || (from == to && !includeFrom)) {
        return passed;
    }
    const bool forward = to >= from;
    const double lo = std::min(from, to);
    const double hi = std::max(from, to);
    // Leaving `from` out and taking `to` in lets steps that share a boundary report an event on it
    // once: with steps 0 to 0.5 and 0.5 to 1, an event at 0.5 belongs to the first.
    const auto inWindow = [&](double at) {
        if (at < lo || at > hi) {
            return false;
        }
        // The end the time left from is open unless the state was just entered there.
        return includeFrom || at != from;
    };
    struct Hit {
        double at;
        std::size_t index;
        const AnimationEvent* event;
    };
    std::vector<Hit> hits;
    const double length = clip.length;
    if (clip.loop && length > 0) {
        // One loop is added at each end because an event at exactly the clip's length falls on the
        // start of the next loop. With length 2, going from 1.5 to 4.5 tries loops -1 to 3, and an
        // event at 0.5 is met at 2.5 and 4.5.
        const auto first = static_cast<long long>(std::floor(lo / length)) - 1;
        const auto last = static_cast<long long>(std::floor(hi / length)) + 1;
        for (long long loop = first; loop <= last; ++loop) {
            for (std::size_t i = 0; i < clip.events.size(); ++i) {
                const double at = static_cast<double>(loop) * length + clip.events[i].time;
                if (inWindow(at)) {
                    hits.push_back({at, i, &clip.events[i]});
                }
            }
        }
    } else {
        for (std::size_t i = 0; i < clip.events.size(); ++i) {
            if (inWindow(clip.events[i].time)) {
                hits.push_back({clip.events[i].time, i, &clip.events[i]});
            }
        }
    }
    // Met in the direction of play; events at the same moment keep the clip's order.
    std::stable_sort(hits.begin(), hits.end(), [forward](const Hit& a, const Hit& b) {
        if (a.at != b.at) {
            return forward ? a.at < b.at : a.at > b.at;
        }
        return a.index < b.index;
    });
    passed.reserve(hits.size());
    for (const Hit& h : hits) {
        passed.push_back(h.event);
    }
    return passed;
}

double ClipLocalTime(const AnimationClip& clip, double time) {
    const double length = clip.length;
    // Without this, fmod by a zero length would give NaN, and clamp needs its upper bound not to
    // be below 0.
    if (length <= 0) {
        return 0;
    }
    if (clip.loop) {
        // fmod keeps the sign of the time, so reverse play needs the shift: with length 2, time 5
        // reads at 1, and -0.5 reads at 1.5.
        const double wrapped = std::fmod(time, length);
        return wrapped < 0 ? wrapped + length : wrapped;
    }
    return std::clamp(time, 0.0, length);
}

void AnimationEventSender::Send(Behaviour& owner, const AnimationEvent& event) {
    // Gathered before anything is called, because a receiver may add or remove components while
    // the list is being walked. Each reference is checked again just before its call.
    std::vector<Ref<Behaviour>> receivers;
    for (const auto& c : owner.entity().components()) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            receivers.emplace_back(b);
        }
    }
    bool answered = false;
    for (const Ref<Behaviour>& ref : receivers) {
        Behaviour* b = ref.Get();
        if (b == nullptr) {
            continue;
        }
        bool took = false;
        // A receiver that threw did answer the message.
        if (!GuardedCall("an animation event", b,
                         [&] { took = b->ReceiveMessage(event.functionName, event.argument); })) {
            took = true;
        }
        answered = answered || took;
    }
    // The name is remembered even though the event may recur on every loop, so the warning appears
    // once until Forget() is called.
    if (!answered &&
        std::find(unanswered_.begin(), unanswered_.end(), event.functionName) == unanswered_.end()) {
        unanswered_.push_back(event.functionName);
        Debug::LogWarning(
            "AnimationEvent '" + event.functionName + "' on " + owner.ToString() + " has no receiver.",
            &owner);
    }
}

// Paths are matched by text, so curves of two clips that name the same target share a group. The
// returned reference lasts only until the next Find, which may grow the vector.
CurvePose::Group& CurvePose::Find(const std::string& path, AnimatedProperty property) {
    for (Group& g : groups_) {
        if (g.property == property && *g.path == path) {
            return g;
        }
    }
    groups_.push_back({&path, property});
    return groups_.back();
}

void CurvePose::Sample(const AnimationClip& clip, double time) {
    const auto local = static_cast<float>(ClipLocalTime(clip, time));
    for (const AnimationCurveBinding& b : clip.curves) {
        Group& g = Find(b.path, b.property);
        g.value[b.axis] = b.curve.Evaluate(local);
        g.mask |= 1u << b.axis;
    }
}

void CurvePose::BlendToward(const CurvePose& other, float weight) {
    for (const Group& theirs : other.groups_) {
        // A group created here points at the clip's path string, not into the other pose, so
        // clearing that pose does not affect it.
        Group& mine = Find(*theirs.path, theirs.property);
        for (int axis = 0; axis < 4; ++axis) {
            const unsigned bit = 1u << axis;
            if ((theirs.mask & bit) == 0) {
                continue;
            }
            // A channel that just one pose holds keeps its full value whatever the weight. When
            // both hold it, 2 and 6 at weight 0.25 give 3.
            mine.value[axis] = (mine.mask & bit) != 0 ? glm::mix(mine.value[axis], theirs.value[axis], weight)
                                                      : theirs.value[axis];
            mine.mask |= bit;
        }
    }
}

namespace {

// Unmasked axes keep the base value: base (1, 2, 3) with 9 for y and mask 2 gives (1, 9, 3).
Vector3 Overlay(Vector3 base, const Vector4& value, unsigned mask) {
    for (int axis = 0; axis < 3; ++axis) {
        if ((mask & (1u << axis)) != 0) {
            base[axis] = value[axis];
        }
    }
    return base;
}

// The first match in component order is taken; further colour targets on the same entity are left
// alone.
IColorAnimatable* FindColorTarget(const Entity& entity) {
    for (const auto& c : entity.components()) {
        if (auto* target = dynamic_cast<IColorAnimatable*>(c.get())) {
            return target;
        }
    }
    return nullptr;
}

}  // namespace

void CurvePose::Apply(Transform& root) const {
    for (const Group& g : groups_) {
        Transform* target = g.path->empty() ? &root : root.Find(*g.path);
        // A path that leads nowhere skips its own group; the remaining groups still apply.
        if (target == nullptr) {
            continue;
        }
        switch (g.property) {
            case AnimatedProperty::LocalPosition:
                target->SetLocalPosition(Overlay(target->localPosition(), g.value, g.mask));
                break;
            case AnimatedProperty::LocalEulerAngles:
                target->SetLocalEulerAngles(Overlay(target->localEulerAngles(), g.value, g.mask));
                break;
            case AnimatedProperty::LocalScale:
                target->SetLocalScale(Overlay(target->localScale(), g.value, g.mask));
                break;
            case AnimatedProperty::Color:
                // A graphic's colour cannot be read back through the interface: channels the clip
                // does not animate are full (1).
                if (IColorAnimatable* graphic = FindColorTarget(target->entity())) {
                    const auto channel = [&](int i) { return (g.mask & (1u << i)) != 0 ? g.value[i] : 1.0f; };
                    // A clip that animates alpha alone, now at 0.5, therefore sets (1, 1, 1, 0.5),
                    // replacing whatever tint the graphic had.
                    graphic->SetAnimatedColor(Color{channel(0), channel(1), channel(2), channel(3)});
                }
                break;
        }
    }
}

}  // namespace engine::detail
