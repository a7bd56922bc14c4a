#pragma once
// The mirror's ghost. Until the story lets her out, a black silhouette flashes in the mirror each
// time the camera comes close; once the first four paths are completed (outside the Haunted
// scenario) she steps out the next time the mirror is in view, and speaks seven seconds later.
// Her voice stops when the mirror is lost and starts again when it is seen, until the mirror's
// event is done.

#include <string>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioObject.h"
#include "game/audio/AudioPlayer.h"
#include "game/enigmas/SilhouetteTrigger.h"
#include "game/gameplay/FlagsManager.h"

namespace Tarvix::Lumora {

class MirrorELV : public engine::Behaviour {
  public:
    static constexpr float kVoiceDelay = 7;

    // Black, with a varying opacity.
    engine::Ref<engine::SpriteRenderer> _silhouette;
    engine::Ref<engine::AudioClip> _silhouetteSpawnSound;
    // Seconds the silhouette stays fully visible, then the length of its fade.
    float _timeBeforeDespawn = 2;
    float _timeToDespawn = 1;
    engine::Ref<SilhouetteTrigger> _trigger;
    // The ghost, with an animator.
    engine::Ref<engine::Entity> _elisabeth;
    std::string _exitMirrorTriggerName = "exitMirror";
    engine::Ref<Audio::AudioObject> _voice;
    engine::Ref<engine::AudioClip> _soundExit;

    bool IsELVEnabled() const { return _ELVenabled; }
    bool IsELVSpawnPlayed() const { return _ELVspawnPlayed; }
    bool IsELVSpeaking() const { return _isELVSpeaking; }
    bool IsTracked() const { return _isTracked; }

    void Trigger_OnTrigger(SilhouetteTrigger& obj);
    void BoolManager_OnBoolChange(FlagsManager& sender, FlagsManager::Flag boolType, bool value);
    void EnableELV();

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

  private:
    [[nodiscard]] engine::Routine SilhouetteDespawn(float timeBeforeDespawn, float timeToDespawn);
    [[nodiscard]] engine::Routine WaitToStart(float time);
    // Listens to the flags and the trigger, once each, as soon as they exist.
    void Subscribe();
    void SetSilhouetteAlpha(float alpha);
    void StartVoice();

    engine::Ref<engine::AudioSource> _ELVSource;
    bool _isELVSpeaking = true;
    engine::Ref<Audio::AudioPlayer> _player;
    engine::Ref<engine::Animator> _elisabethAnim;
    bool _ELVspawnPlayed = false;
    bool _ELVenabled = false;
    bool _isTracked = false;
    engine::RoutineHandle _despawnRoutine;
    engine::Ref<FlagsManager> _flagsHeard;
    engine::Ref<SilhouetteTrigger> _triggerHeard;
};

}  // namespace Tarvix::Lumora
