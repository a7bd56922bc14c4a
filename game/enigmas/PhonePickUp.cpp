#include "game/enigmas/PhonePickUp.h"

#include <utility>

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"
#include "game/gameplay/FlagsManager.h"
#include "game/localisation/LocalizationManager.h"

using Tarvix::Lumora::FlagsManager;
using Tarvix::Lumora::Audio::AudioManager;
using Tarvix::Lumora::Audio::AudioPlayer;
using Tarvix::Lumora::Tools::Localisation::Lang;
using Tarvix::Lumora::Tools::Localisation::LocalizationManager;

void PhonePickUp::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    // Without a flags manager no letter has been received.
    const FlagsManager* flags = FlagsManager::Instance();
    if (flags == nullptr || !flags->IsFlagSet(FlagsManager::Flag::PathECompleted)) {
        return;
    }
    AudioPlayer* player = animator.GetComponent<AudioPlayer>();
    // Without a language manager the message is the English one.
    const LocalizationManager* localization = LocalizationManager::Instance();
    const Lang lang = localization != nullptr ? localization->CurrentGameLang() : Lang::en;
    engine::AudioClip* clip = _audioClip ? _audioClip->GetData(lang) : nullptr;
    // Frozen with nothing to wait for, the handset would never move again.
    if (player == nullptr || clip == nullptr) {
        engine::Debug::LogWarning("[PhonePickUp] No audio player or voice message: the handset goes on.",
                                  &animator);
        return;
    }
    const float speed = animator.speed;
    animator.speed = 0;
    engine::Ref<engine::Animator> held(&animator);
    player->StartRoutine(PlaySoundThen(player, clip, [held, speed] {
        if (engine::Animator* target = held.Get()) {
            target->speed = speed;
        }
    }));
}

namespace {

// Calls back once: when the wait is over, or when the routine ends early because its entity was
// hidden or destroyed (a handset held still must never stay frozen).
struct CallbackOnce {
    explicit CallbackOnce(std::function<void()> call) : callback(std::move(call)) {}
    CallbackOnce(const CallbackOnce&) = delete;
    CallbackOnce& operator=(const CallbackOnce&) = delete;
    ~CallbackOnce() { Run(); }
    void Run() {
        if (auto due = std::exchange(callback, {})) {
            due();
        }
    }

    std::function<void()> callback;
};

}  // namespace

engine::Routine PhonePickUp::PlaySoundThen(AudioPlayer* player, engine::AudioClip* clip,
                                           std::function<void()> onPlaybackEndCallback) {
    CallbackOnce end(std::move(onPlaybackEndCallback));
    player->Play(clip, AudioManager::SongType::FX, false);
    co_await engine::WaitForSeconds(clip->length);
    end.Run();
}
