#include "engine/animation/AnimationSystem.h"

#include <algorithm>

namespace engine {

void AnimatedBehaviour::JoinAnimation() {
    Runtime::Instance().System<AnimationSystem>().Add(*this);
}

void AnimatedBehaviour::LeaveAnimation() {
    // During a reset the system may already be gone; it then holds nobody.
    if (auto* system = Runtime::Instance().FindSystem<AnimationSystem>()) {
        system->Remove(*this);
    }
}

void AnimationSystem::Add(AnimatedBehaviour& animated) {
    animated_.emplace_back(&animated);
}

void AnimationSystem::Remove(AnimatedBehaviour& animated) {
    for (Ref<AnimatedBehaviour>& ref : animated_) {
        if (ref == &animated) {
            ref.Reset();
        }
    }
    if (!walking_) {
        std::erase_if(animated_, [](const Ref<AnimatedBehaviour>& ref) { return !ref; });
    }
}

std::size_t AnimationSystem::Count() const {
    return static_cast<std::size_t>(std::count_if(animated_.begin(), animated_.end(),
                                                  [](const Ref<AnimatedBehaviour>& ref) { return !!ref; }));
}

void AnimationSystem::Animate(double dt) {
    walking_ = true;
    // Components enabled during the walk (by an event or a state callback) join next frame.
    const std::size_t count = animated_.size();
    for (std::size_t i = 0; i < count; ++i) {
        AnimatedBehaviour* a = animated_[i].Get();
        if (a != nullptr && a->IsActiveAndEnabled()) {
            a->AnimateStep(dt);
        }
    }
    walking_ = false;
    std::erase_if(animated_, [](const Ref<AnimatedBehaviour>& ref) { return !ref; });
}

}  // namespace engine
