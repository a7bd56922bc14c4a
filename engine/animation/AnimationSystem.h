#pragma once
// Phase 8 of the frame for animation: every enabled animator and clip animation on an active entity
// advances by the frame's step, in the order they were enabled.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"

namespace engine {

// The base of the components the animation system advances (Animator, Animation).
class AnimatedBehaviour : public Behaviour {
  protected:
    AnimatedBehaviour() = default;
    virtual void AnimateStep(double dt) = 0;
    // Joins the system's walk at the end (call from OnEnable), leaves it (call from OnDisable).
    void JoinAnimation();
    void LeaveAnimation();

  private:
    friend class AnimationSystem;
};

class AnimationSystem : public RuntimeSystem {
  public:
    void Animate(double dt) override;

    void Add(AnimatedBehaviour& animated);
    void Remove(AnimatedBehaviour& animated);
    // How many components take part in the walk.
    std::size_t Count() const;

  private:
    std::vector<Ref<AnimatedBehaviour>> animated_;
    bool walking_ = false;
};

}  // namespace engine
