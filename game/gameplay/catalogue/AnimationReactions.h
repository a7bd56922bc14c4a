#pragma once
// The reactions that drive animations: triggers and bools of the caller's animator or of its
// nearest parent's, and a clip animation of the caller or a parent played once, or played and
// then rewound after a sound.

#include <optional>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/gameplay/Reaction.h"

namespace Tarvix::Lumora {

// Fires a trigger of the caller's animator, keeping its state when the entity is deactivated.
class AnimationTrigger : public Reaction {
  public:
    std::string triggerName;

    void SpecificInit() override;
    void SpecificInit(engine::Entity& data) override;
    void ImmediateReaction(engine::Behaviour& caller) override;
};

// Fires a trigger of the nearest active animator above the caller: the caller's own animator is
// passed over for its parent's.
class AnimatorInParentTrigger : public Reaction {
  public:
    std::string triggerName;
    bool keepAnimatorControllerStateOnDisable = false;

    void SpecificInit() override;
    void SpecificInit(engine::Entity& data) override;
    void ImmediateReaction(engine::Behaviour& caller) override;

  private:
    // Worked out once per name.
    std::optional<std::string> _hashedName;
    int _triggerHash = 0;
};

// Sets a bool of the caller's animator.
class AnimatorSetBool : public Reaction {
  public:
    std::string boolName;
    bool value = false;
    bool keepAnimatorControllerStateOnDisable = false;

    void SpecificInit() override;
    void SpecificInit(engine::Entity& data) override;
    void ImmediateReaction(engine::Behaviour& caller) override;

  private:
    // Worked out once per name.
    std::optional<std::string> _hashedName;
    int _boolHash = 0;
};

// Plays the default clip of the clip animation found on the caller or its parents, from the start
// of the state `animationName`; with `willBeRewind`, once it ends and `audio` has had time to
// play, runs that state backwards to its start. The run state lives in the shared asset: the last
// activation wins.
class ParentAnimationPlay : public Reaction {
  public:
    std::string animationName;
    bool willBeRewind = false;
    engine::Ref<engine::AudioClip> audio;

    // Run state.
    engine::Ref<engine::Animation> animation;
    bool _isAnimationPlaying = false;

    void SpecificInit() override;
    void SpecificInit(engine::Entity& data) override;
    void ImmediateReaction(engine::Behaviour& caller) override;

  protected:
    virtual void RewindAnimation();

  private:
    static engine::Routine WaitTillAnimationEnd(engine::Ref<ParentAnimationPlay> self);
    static engine::Routine RewindCoroutine(engine::Ref<ParentAnimationPlay> self);
    // Checked at each end of frame; an animation that is gone has ended.
    static engine::Routine WaitWhilePlaying(engine::Ref<ParentAnimationPlay> self);
};

}  // namespace Tarvix::Lumora
