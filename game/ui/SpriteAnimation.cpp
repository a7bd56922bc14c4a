/*
 * Carries a copy from Init through its run to its removal. The caller runs BaseCoroutine, and both
 * a finished run and StopAnimation lead to End. Init and any listeners must come before
 * StartAnimation.
 */
#include "game/ui/SpriteAnimation.h"

#include <utility>

SpriteAnimation& SpriteAnimation::Init(Info info, engine::Behaviour* caller) {
    _info = std::move(info);
    _caller = caller;
    return *this;
}

void SpriteAnimation::StartAnimation() {
    if (_caller) {
        _coroutine = _caller->StartRoutine(BaseCoroutine());
    }
}

void SpriteAnimation::StopAnimation() {
    if (_ended) {
        return;
    }
    if (_caller) {
        _caller->StopRoutine(_coroutine);
    }
    End();
}

void SpriteAnimation::End() {
    // Set before listeners run, so a StopAnimation called from one of them returns at once.
    _ended = true;
    AnimationEnding.InvokeGuarded("SpriteAnimation.AnimationEnding");
    AnimationEnding.Clear();
    engine::Destroy(this);
}

engine::Routine SpriteAnimation::BaseCoroutine() {
    co_await AnimationCoroutine();
    End();
    co_await engine::NextFrame();
}
