/*
 * Chained setters for a clip's content: events are appended in call order, while SetCurve keeps
 * one curve per path, property and axis.
 */
#include "engine/animation/AnimationClip.h"

#include <stdexcept>

namespace engine {

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, MessageArg argument) {
    events.push_back({time, std::move(functionName), std::move(argument)});
    return *this;
}

AnimationClip& AnimationClip::SetCurve(std::string path, AnimatedProperty property, int axis,
                                       AnimationCurve curve) {
    // Axis 3 is valid for a colour only, so a fourth axis on a position throws.
    const int axes = property == AnimatedProperty::Color ? 4 : 3;
    if (axis < 0 || axis >= axes) {
        throw std::out_of_range("AnimationClip::SetCurve: axis " + std::to_string(axis) + " out of range");
    }
    // Setting the same target again replaces its curve in place.
    for (AnimationCurveBinding& b : curves) {
        if (b.path == path && b.property == property && b.axis == axis) {
            b.curve = std::move(curve);
            return *this;
        }
    }
    curves.push_back({std::move(path), property, axis, std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::SetCurves(std::string path, AnimatedProperty property, const AnimationCurve& x,
                                        const AnimationCurve& y, const AnimationCurve& z) {
    // The path is copied twice and moved only into the last call, which no later one follows.
    SetCurve(path, property, 0, x);
    SetCurve(path, property, 1, y);
    return SetCurve(std::move(path), property, 2, z);
}

}  // namespace engine
