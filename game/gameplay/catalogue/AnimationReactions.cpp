/*
 * Looks up an animator or a clip animation from the caller at each activation and drives it; when
 * the lookup finds nothing, no animation is touched. The animator reactions finish within the
 * call. ParentAnimationPlay instead starts a routine on the caller that follows the clip over many
 * frames, so its routines must check after each wait that the reaction still exists.
 */
#include "game/gameplay/catalogue/AnimationReactions.h"

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/log/Debug.h"
#include "game/gameplay/catalogue/CatalogueSupport.h"

namespace Tarvix::Lumora {
namespace {

// Hashes only when the name differs from the one hashed last. An unset optional differs from every
// string, so the first call always hashes, and a name changed later is picked up at the next call.
int CachedHash(std::optional<std::string>& hashedName, int& hash, const std::string& name) {
    if (hashedName != name) {
        hash = engine::Animator::StringToHash(name);
        hashedName = name;
    }
    return hash;
}

}  // namespace

void AnimationTrigger::SpecificInit() {
    catalogue::NotImplemented();
}

void AnimationTrigger::SpecificInit(engine::Entity&) {
    catalogue::NotImplemented();
}

void AnimationTrigger::ImmediateReaction(engine::Behaviour& caller) {
    engine::Animator* animator = caller.GetComponent<engine::Animator>();
    // Logged ahead of the null test, so that a missing animator shows up in the log as "Null".
    engine::Debug::Log("Trigger : " + triggerName + " animator ? " + catalogue::Describe(animator));
    if (animator != nullptr) {
        animator->keepAnimatorStateOnDisable = true;
        animator->SetTrigger(triggerName);
    }
}

void AnimatorInParentTrigger::SpecificInit() {
    catalogue::NotImplemented();
}

void AnimatorInParentTrigger::SpecificInit(engine::Entity&) {
    catalogue::NotImplemented();
}

void AnimatorInParentTrigger::ImmediateReaction(engine::Behaviour& caller) {
    const std::vector<engine::Animator*> animators = caller.GetComponentsInParent<engine::Animator>();
    const engine::Animator* own = caller.GetComponent<engine::Animator>();
    engine::Animator* picked = nullptr;
    if (!animators.empty()) {
        // The upward search can list the caller's own animator first. For own, body, root the pick
        // is body; for body, root it is body as well; for own alone there is no pick and nothing
        // fires.
        picked = animators[0] != own ? animators[0] : (animators.size() > 1 ? animators[1] : nullptr);
    }
    if (picked != nullptr) {
        picked->keepAnimatorStateOnDisable = keepAnimatorControllerStateOnDisable;
        picked->SetTrigger(CachedHash(_hashedName, _triggerHash, triggerName));
    }
}

void AnimatorSetBool::SpecificInit() {
    catalogue::NotImplemented();
}

void AnimatorSetBool::SpecificInit(engine::Entity&) {
    catalogue::NotImplemented();
}

void AnimatorSetBool::ImmediateReaction(engine::Behaviour& caller) {
    if (engine::Animator* animator = caller.GetComponent<engine::Animator>()) {
        animator->keepAnimatorStateOnDisable = keepAnimatorControllerStateOnDisable;
        animator->SetBool(CachedHash(_hashedName, _boolHash, boolName), value);
    }
}

void ParentAnimationPlay::SpecificInit() {
    catalogue::NotImplemented();
}

void ParentAnimationPlay::SpecificInit(engine::Entity&) {
    catalogue::NotImplemented();
}

void ParentAnimationPlay::ImmediateReaction(engine::Behaviour& caller) {
    animation = caller.GetComponentInParent<engine::Animation>();
    engine::Debug::Log(catalogue::Describe(animation.Get()));
    engine::Animation* found = animation.Get();
    if (found == nullptr) {
        return;
    }
    // The named state is the one that runs; without it there is nothing to play or rewind.
    engine::AnimationState* state = found->GetState(animationName);
    if (state == nullptr) {
        return;
    }
    // A rewind leaves the state at speed -1, so both time and speed have to be reset before it can
    // run forwards again.
    state->time = 0;
    state->speed = 1;
    _isAnimationPlaying = true;
    found->Play();
    caller.StartRoutine(willBeRewind ? RewindCoroutine(this) : WaitTillAnimationEnd(this));
}

// Puts the state at its end and plays it at speed -1: a state 2 seconds long runs from 2 back to
// 0. Does nothing if the animation or the named state has gone since the forward run.
void ParentAnimationPlay::RewindAnimation() {
    engine::Animation* found = animation.Get();
    if (found == nullptr) {
        return;
    }
    if (engine::AnimationState* state = found->GetState(animationName)) {
        state->time = state->length();
        state->speed = -1;
        found->Play(animationName);
    }
}

// The reference is taken by value because the routine outlives the call that started it; a
// reference parameter could dangle after the first wait.
engine::Routine ParentAnimationPlay::WaitWhilePlaying(engine::Ref<ParentAnimationPlay> self) {
    while (self) {
        // Read from the reaction each frame, so a later activation that stores another animation
        // makes the running routines follow that one.
        const engine::Animation* watched = self->animation.Get();
        if (watched == nullptr || !watched->isPlaying()) {
            break;
        }
        co_await engine::EndOfFrame();
    }
}

engine::Routine ParentAnimationPlay::WaitTillAnimationEnd(engine::Ref<ParentAnimationPlay> self) {
    co_await WaitWhilePlaying(self);
    if (self) {
        self->_isAnimationPlaying = false;
    }
}

// Waits in turn for the forward run, the length of the sound and the backward run. With a 2-second
// run and a 3-second sound, the rewind begins about 5 seconds after the start. _isAnimationPlaying
// stays true until the backward run is over.
engine::Routine ParentAnimationPlay::RewindCoroutine(engine::Ref<ParentAnimationPlay> self) {
    co_await WaitWhilePlaying(self);
    if (!self) {
        co_return;
    }
    const engine::AudioClip* clip = self->audio.Get();
    // The sound is not started here; only its length counts, and without a clip the wait is zero
    // seconds.
    co_await engine::WaitForSeconds(clip != nullptr ? clip->length : 0.0);
    if (!self) {
        co_return;
    }
    self->RewindAnimation();
    co_await WaitWhilePlaying(self);
    if (self) {
        self->_isAnimationPlaying = false;
    }
}

}  // namespace Tarvix::Lumora
