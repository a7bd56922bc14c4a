/*
 * Alternates between a pause counted in Update and a shake run by a coroutine, with _isShaking
 * handing control from one to the other. Update stops counting during a shake, and the coroutine
 * sets the next pause when it ends.
 */
#include "game/enigmas/MovableChamberObject.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Random.h"

void MovableChamberObject::Start() {
    // Starting partway through the pause gives each piece its own first delay.
    _elapsedTime = engine::Random::Range(0.0f, _timeBetweenShakes);
}

void MovableChamberObject::Update() {
    if (_isShaking) {
        return;
    }
    if (_elapsedTime > _timeBetweenShakes) {
        _elapsedTime = 0;
        _isShaking = true;
        StartRoutine(ShakeCoroutine());
    }
    _elapsedTime += engine::Time::deltaTime();
}

engine::Routine MovableChamberObject::ShakeCoroutine() {
    float shaken = 0;
    while (shaken < _timeShaking) {
        shaken += engine::Time::deltaTime();
        const float offset = _shakeCurve.Evaluate(shaken / _timeShaking) * _amplitude;
        const engine::Vector3 at = transform().localPosition();
        transform().SetLocalPosition(_isXAxis ? engine::Vector3{offset, at.y, at.z}
                                              : engine::Vector3{at.x, at.y, offset});
        co_await engine::NextFrame();
    }
    // The curve need not end at zero, so the rest position is restored explicitly.
    transform().SetLocalPosition({0, 0, 0});
    // A head start of up to half the pause: with 10 seconds configured, the next shake comes after
    // roughly 5 to 10 seconds.
    _elapsedTime = engine::Random::Range(0.0f, _timeBetweenShakes * 0.5f);
    _isShaking = false;
}
