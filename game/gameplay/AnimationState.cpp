/*
 * Caches the Animator in Awake, so a subclass overriding Awake must call this one.
 */
#include "game/gameplay/AnimationState.h"

#include "engine/core/Entity.h"

void AnimationState::Awake() {
    _animator = GetComponent<engine::Animator>();
}
