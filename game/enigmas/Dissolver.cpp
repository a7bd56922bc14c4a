/*
 * Runs two things side by side: a routine that fades the materials frame by frame, and the game
 * manager's countdown to the end. Both start together, so with the defaults of 5 and 22 s the end
 * comes about 17 s after the dissolve is over.
 */
#include "game/enigmas/Dissolver.h"

#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "game/core/GameManager.h"

void Dissolver::ExecuteDissolve() {
    StartRoutine(ExecuteDissolveCoroutine());
    if (GameManager* game = GameManager::Instance()) {
        game->StartWaitEnd(_timeToExit);
    } else {
        engine::Debug::LogWarning("[Dissolver] No game manager: the dissolve ends no game.", this);
    }
}

engine::Routine Dissolver::ExecuteDissolveCoroutine() {
    float elapsed = 0;
    // A duration of 0 skips the loop, which also avoids dividing by it; the monster is then hidden
    // at once.
    while (elapsed < _timeToDissolve) {
        _actualDissolveValue = _dissolveCurve.Evaluate(elapsed / _timeToDissolve);
        for (const auto& renderer : _renderers) {
            if (!renderer) {
                continue;
            }
            if (engine::Material* material = renderer->material()) {
                material->SetFloat(kDissolveValue, _actualDissolveValue);
            }
        }
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (_monsterToggler) {
        _monsterToggler->SetActive(false);
    }
    OnDissolveFinished.Invoke();
}
