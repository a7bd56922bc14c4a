/*
 * Compares the pressed bricks with the solution as a set: the order of pressing does not matter,
 * only which bricks are in actualBricks. CheckSolution is the gate, and either starts the base
 * class's cooldown routine or hands over to ResetBricks. Resolve performs the collapse once, and
 * isResolved then closes both it and CheckSolution. The routines here hold a Ref and look it up
 * again after their wait, because the target may be destroyed meanwhile.
 */
#include "game/enigmas/BrickWallEnigma.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/log/Debug.h"
#include "game/gameplay/FlagsManager.h"

namespace Tarvix::Lumora {

const engine::StaticReset BrickWallEnigma::_instanceReset([] { _instance.Reset(); });

void BrickWallEnigma::Awake() {
    HauntedEnigma::Awake();
    // The first live wall keeps the instance; a later one destroys its own entity instead of
    // replacing it.
    if (!_instance) {
        _instance = this;
    } else {
        engine::Destroy(entity());
    }
    isResolved = false;
    _player = GetComponent<Audio::AudioPlayer>();
}

void BrickWallEnigma::CheckSolution() {
    // Switched off, the wall is not in play yet: presses are not judged.
    if (!IsEnabled()) {
        return;
    }
    if (isResolved || actualBricks.size() < _correctBricks.size()) {
        return;
    }
    // With a solution of four bricks, three presses return above and the fourth gets here. One
    // brick outside the solution is enough to release them all.
    for (const auto& brick : actualBricks) {
        if (std::find(_correctBricks.begin(), _correctBricks.end(), brick) == _correctBricks.end()) {
            ResetBricks();
            return;
        }
    }
    StartRoutine(ResolveCooldownCoroutine());
}

void BrickWallEnigma::ResetBricks() {
    const std::vector<engine::Ref<Brick>> pressed = actualBricks;
    for (std::size_t i = 0; i < pressed.size(); ++i) {
        Brick* brick = pressed[i].Get();
        if (brick == nullptr) {
            continue;
        }
        brick->_pressed = false;
        brick->ResetMaterial();
        // The brick pressed last gets its trigger twice, now and 0.1 s later; the others get it
        // once.
        if (i + 1 == pressed.size()) {
            StartRoutine(WaitCoroutine(brick));
        }
        Push(*brick);
    }
    actualBricks.clear();
}

void BrickWallEnigma::Push(Brick& brick) {
    if (engine::Animator* animator = brick.GetComponent<engine::Animator>()) {
        animator->SetTrigger("Activate");
    }
}

engine::Routine BrickWallEnigma::WaitCoroutine(engine::Ref<Brick> brick) {
    co_await engine::WaitForSeconds(0.1);
    if (Brick* pushed = brick.Get()) {
        Push(*pushed);
    }
}

void BrickWallEnigma::Resolve() {
    if (isResolved) {
        return;
    }
    engine::Debug::Log("gg", this);
    if (_player) {
        _player->PlayClipFX(_solution.Get(), false);
        _player->PlayClipFX(_brickFall.Get(), false);
    }
    // Set before the flag is touched: a second run would toggle the flag again.
    isResolved = true;
    if (FlagsManager* flags = FlagsManager::Instance()) {
        flags->ToggleFlag(FlagsManager::Flag::ChamberOpenned);
    }
    const std::vector<engine::Ref<engine::Entity>> falling = _bricks;
    for (const auto& brick : falling) {
        if (!brick) {
            continue;
        }
        if (engine::Animator* animator = brick->GetComponent<engine::Animator>()) {
            animator->SetEnabled(false);
        }
        if (engine::Rigidbody* body = brick->GetComponent<engine::Rigidbody>()) {
            // This must come before the force, since forces do not move a kinematic body.
            body->isKinematic = false;
            body->AddForce({0, 0, -1.5f}, engine::ForceMode::Impulse);
            StartRoutine(WaitCoroutine2(body));
        }
    }
}

engine::Routine BrickWallEnigma::WaitCoroutine2(engine::Ref<engine::Rigidbody> body) {
    engine::Debug::Log("waiting", this);
    co_await engine::WaitForSeconds(2);
    if (engine::Rigidbody* fallen = body.Get()) {
        fallen->isKinematic = true;
    }
}

}  // namespace Tarvix::Lumora
