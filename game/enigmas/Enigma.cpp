#include "game/enigmas/Enigma.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/log/Debug.h"
#include "game/gameplay/FlagsManager.h"
#include "game/ui/UiManager.h"

namespace Tarvix::Lumora {

void Enigma::Awake() {
    if (UiManager* ui = UiManager::Instance()) {
        _inventory = ui->Inventory();
    }
    isResolved = false;
}

bool Enigma::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<Enigma> messages{
        {"QuitEnigma", &Enigma::QuitEnigma},
        {"Hide", &Enigma::Hide},
        {"CheckSolution", &Enigma::CheckSolution},
        {"ResetEnigma", &Enigma::ResetEnigma},
    };
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void Enigma::QuitEnigma() {
    if (!isStandedBy) {
        Hide();
    }
}

void Enigma::Hide() {
    if (isStandedBy) {
        return;
    }
    if (FlagsManager* flags = FlagsManager::Instance()) {
        flags->flagsDictionary[FlagsManager::Flag::InEnigma] = false;
    } else {
        engine::Debug::LogWarning("[Enigma] No flags manager: InEnigma is left as it is.", this);
    }
    entity().SetActive(false);
}

void Enigma::CheckSolution() {}

void Enigma::Resolve() {
    if (!isStandedBy) {
        isResolved = true;
    }
}

engine::Routine Enigma::ResolveCooldownCoroutine() {
    // A puzzle enabled later in this frame gets one frame to come up; it goes on either way.
    if (!IsActiveAndEnabled()) {
        co_await engine::NextFrame();
    }
    isStandedBy = true;
    // Each wait runs to a time counted from the start of the stand-by, so that frames which end past
    // a step do not push the later ones back: the effects together take half the cool-down and
    // Resolve comes in the first frame the whole of it has passed (1.8 s with two effects).
    double due = engine::Time::time();
    const std::vector<engine::Ref<engine::ParticleSystem>> effects = particleSystems;
    if (!effects.empty()) {
        const float step = resolutionCooldown / static_cast<float>(effects.size()) * 0.5f;
        for (const auto& effect : effects) {
            if (effect) {
                effect->Play();
            }
            due += step;
            co_await engine::WaitForSeconds(due - engine::Time::time());
        }
    }
    due += resolutionCooldown;
    co_await engine::WaitForSeconds(due - engine::Time::time());
    isStandedBy = false;
    Resolve();
    co_await engine::NextFrame();
}

void Enigma::OnDisable() {
    // Deactivating the view stops its routines before this hook; disabling the component alone
    // leaves the cool-down running.
    if (isStandedBy && !entity().activeInHierarchy()) {
        isStandedBy = false;
        _resolutionInterrupted = true;
    }
}

void Enigma::OnEnable() {
    if (!_resolutionInterrupted) {
        return;
    }
    _resolutionInterrupted = false;
    if (!isResolved) {
        StartRoutine(ResolveCooldownCoroutine());
    }
}

void Enigma::ResetEnigma() {
    isResolved = false;
}

}  // namespace Tarvix::Lumora
