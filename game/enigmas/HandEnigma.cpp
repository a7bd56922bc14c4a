/*
 * Judges which ring sits on which finger and gives the reward for a full, correct hand. Ring code
 * takes and returns fingers through `fingersStack`, while the verdict reads only the slots' own
 * occupancy and numbers, so both must be kept in step. A slot's event leads to CheckSolution,
 * which starts either RemoveAllRings or the cool-down that ends in Resolve.
 */
#include "game/enigmas/HandEnigma.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"
#include "game/gameplay/BasicObject.h"
#include "game/gameplay/FlagsManager.h"
#include "game/ui/UiManager.h"

namespace Tarvix::Lumora {

const engine::StaticReset HandEnigma::_instanceReset([] { _instance.Reset(); });

void HandEnigma::Awake() {
    HauntedEnigma::Awake();
    if (!_instance) {
        _instance = this;
    } else {
        // The copy is doomed but finishes its creation, as the first one did.
        engine::Destroy(entity());
    }
    isResolved = false;
    for (const auto& slot : _ringSlots) {
        if (slot) {
            // Subscribed from creation to destruction, not just while shown, so a slot can have
            // the hand judged while the view is hidden. A duplicate instance subscribes too and is
            // unsubscribed in OnDestroy.
            slot->CheckResolutionEvent.Add(this, &HandEnigma::CheckSolution);
        }
    }
    engine::Debug::Log(fmt::format("<color=green>[ringslots] {}</color>", _ringSlots.size()), this);
    _player = GetComponent<Audio::AudioPlayer>();
    fingersStack = {::Finger::Thumb, ::Finger::Index, ::Finger::Ring, ::Finger::Pinky};
    // GetNextFinger takes the front entry, so the list must be sorted after every insertion; the
    // order is that of the enum's values.
    std::sort(fingersStack.begin(), fingersStack.end());
}

void HandEnigma::OnEnable() {
    // Judges the hand again at each showing; a resolved puzzle or a free finger makes this return
    // at once.
    CheckSolution();
    HauntedEnigma::OnEnable();
}

void HandEnigma::OnDestroy() {
    for (const auto& slot : _ringSlots) {
        if (slot) {
            slot->CheckResolutionEvent.Remove(this, &HandEnigma::CheckSolution);
        }
    }
}

std::string HandEnigma::GetNextFinger() {
    if (fingersStack.empty()) {
        engine::Debug::Log("error incoming", this);
        return {};
    }
    const ::Finger next = fingersStack.front();
    fingersStack.erase(fingersStack.begin());
    return ::ToString(next);
}

// The name comes back even if the finger was already taken, so the result does not tell whether it
// was free.
std::string HandEnigma::GetFingerByEnum(::Finger finger) {
    if (auto found = std::find(fingersStack.begin(), fingersStack.end(), finger);
        found != fingersStack.end()) {
        fingersStack.erase(found);
    }
    return ::ToString(finger);
}

// Call once for each ring taken off: a second call adds a second entry, and GetNextFinger could
// then hand out the same finger twice.
void HandEnigma::RingRemovedFromFinger(::Finger finger) {
    fingersStack.push_back(finger);
    std::sort(fingersStack.begin(), fingersStack.end());
    engine::Debug::Log(
        fmt::format("<color=cyan> [fingerStack] ---------------</color> {}", fingersStack.size()), this);
}

void HandEnigma::CheckSolution() {
    if (isResolved) {
        return;
    }
    // This pass finishes before any number is compared, so a partly filled hand is never called
    // wrong. It also lets the next loop use each slot without testing it.
    for (const auto& slot : _ringSlots) {
        if (!slot || !slot->_isOccupied) {
            return;
        }
    }
    for (const auto& slot : _ringSlots) {
        // One wrong ring is enough: with three of four right, all the fingers are still touched
        // after the delay.
        if (slot->_actualNumber != slot->_soluceNumber) {
            Play(_error.Get());
            StartRoutine(RemoveAllRings());
            return;
        }
    }
    Play(_ringSolution.Get());
    StartRoutine(ResolveCooldownCoroutine());
}

engine::Routine HandEnigma::RemoveAllRings() {
    // The wrong hand stays in view for the cool-down, 1.2 s by default, before the fingers are
    // touched.
    co_await engine::WaitForSeconds(resolutionCooldown);
    const std::vector<engine::Ref<RingSlot>> fingers = _ringSlots;
    for (const auto& slot : fingers) {
        if (!slot) {
            continue;
        }
        if (BasicObject* touchable = slot->entity().GetComponent<BasicObject>()) {
            touchable->Activate();
        }
    }
    co_await engine::NextFrame();
}

void HandEnigma::Resolve() {
    // The isResolved test keeps ToggleFlag from running twice, which would flip HandEnigmaSolved
    // back. Without a reward the puzzle stays unresolved.
    if (!reward || isResolved) {
        return;
    }
    if (_inventory) {
        if (UiManager* ui = UiManager::Instance()) {
            ui->DisplayItemCollectedScreen(reward.Get());
        }
        Play(_solution.Get());
        if (FlagsManager* flags = FlagsManager::Instance()) {
            flags->ToggleFlag(FlagsManager::Flag::HandEnigmaSolved);
        }
        isResolved = true;
    }
    // Without an inventory nothing is handed out and no flag changes; the puzzle is only marked
    // resolved.
    if (!isStandedBy) {
        isResolved = true;
    }
}

void HandEnigma::Play(engine::AudioClip* clip) {
    if (_player) {
        _player->PlayClipFX(clip, false);
    }
}

}  // namespace Tarvix::Lumora
