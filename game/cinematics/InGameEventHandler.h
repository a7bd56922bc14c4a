#pragma once
// The story of a game scene moving on by itself: each letter that enters the inventory sets its
// path flag and plays its voice-over with a locked subtitle, and the flags and the number of letters
// start the three cinematics and the three scares in a fixed order of priority. An event waits
// while another one plays (flag EventPlaying), then its own delay, then shows its screen.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/StaticReset.h"
#include "game/audio/AudioObject.h"
#include "game/audio/AudioObjectData.h"
#include "game/audio/AudioPlayer.h"
#include "game/gameplay/FlagsManager.h"
#include "game/gameplay/Inventory.h"
#include "game/gameplay/Item.h"
#include "game/ui/DialogBar.h"

class InGameEventHandler : public engine::Behaviour {
  public:
    using Flag = Tarvix::Lumora::FlagsManager::Flag;
    using AudioObject = Tarvix::Lumora::Audio::AudioObject;
    // What a waiting event runs when its time has come.
    using EventCallback = void (InGameEventHandler::*)();

    struct VoiceOverTextMatches {
        // The text key the dialog bar shows for a letter ("LetterPText").
        std::string letterKey;
        std::string voiceOverId;
    };

    // The handler of the current game scene; empty when none lives.
    static InGameEventHandler* Instance() { return _instance.Get(); }

    // Scares: a screen, a sound and a delay in whole seconds each.
    engine::Ref<engine::Entity> _brokenMirroScreen;
    engine::Ref<engine::AudioClip> _soundMirror;
    std::int32_t _timeToActivateEventMirror = 5;
    engine::Ref<engine::Entity> _clockChimingScreen;
    engine::Ref<engine::AudioClip> _soundClock;
    std::int32_t _timeToActivateEventClock = 5;
    engine::Ref<engine::Entity> _phoneRingingScreen;
    engine::Ref<engine::AudioClip> _soundPhone;
    std::int32_t _timeToActivateEventPhone = 5;

    // Cinematics: a screen and a delay in whole seconds each.
    engine::Ref<engine::Entity> _elizabethCinematicScreen;
    std::int32_t _timeToActivateEventElizabethCinematic = 0;
    engine::Ref<engine::Entity> _elizabethFireplaceCinematicScreen;
    std::int32_t _timeToActivateEventElizabethFireplaceCinematic = 0;
    engine::Ref<engine::Entity> _orlithCinematicScreen;
    std::int32_t _timeToActivateEventOrlithCinematic = 0;

    // Voice-overs of the letters P and E2; those of E, S, C and A are played in list order, one per
    // letter, whatever the order of the letters.
    engine::Ref<AudioObject> _letterP_AudioClip;
    engine::Ref<AudioObject> _letterE2_AudioClip;
    std::vector<AudioObjectData> _otherLettersAudioClipsOrder;
    // Voice-over id -> the asset whose length sets a cinematic's duration.
    std::vector<AudioObjectData> _eventsMatches;
    std::vector<VoiceOverTextMatches> _voicesAndLettersMatches;

    bool isMirrorCompleted = false;

    void OnFlagUpdated(Tarvix::Lumora::FlagsManager& sender, Flag type, bool value);
    // Records the voice-over id (the subtitle key) and the audio track of the letter being shown.
    void OnLetterTextRequest(DialogBar& sender, const std::string& textKey);
    void OnLetterAddedToInventory(Tarvix::Lumora::Item& letter);

    // "" once the list of voice-overs is used up.
    std::string GetCurrentLetterVoiceOverId() const;
    void PlayNextLetterVoiceOver();
    // Throws std::invalid_argument without an asset. An asset without a clip shows its subtitle for
    // 10 seconds, silently.
    void PlayVoiceOverWithText(AudioObject* audioObject);
    void DisplayVoiceOverTextDuringPlay(float voiceOverDuration);

    void AreFirst4PathsCompleted();
    // Starts at most one event: the first rule that holds.
    void CheckForInGameEvent();

    virtual void PlaySound(engine::AudioClip* sound);
    virtual void ShowScreen(engine::Entity* screen);
    // Bound to the controls of the scare screens.
    virtual void HideScreen();
    virtual void TriggerMirrorEvent();
    virtual void TriggerClockEvent();
    virtual void TriggerPhoneEvent();
    virtual void TriggerElizabethCinematicEvent();
    virtual void TriggerElizabethFireplaceCinematicEvent();
    virtual void TriggerOrlithCinematicEvent();

    void MirrorEventSubRoutine();
    void ClockEventSubRoutine();
    void PhoneEventSubRoutine();
    void ElizabethCinematicEventSubroutine();
    void ElizabethFireplaceCinematicEventSubroutine();
    void OrlithCinematicEventSubroutine();

    // Waits while another event plays, then `delay` seconds, then calls `evnt` (if any). When another
    // event has taken the screen during that delay, it waits for it again, delay included.
    [[nodiscard]] engine::Routine WaitForEvent(std::int32_t delay, EventCallback evnt);
    // Throws std::invalid_argument without a screen. Recognition goes off, the screen's text gets the
    // subtitle key and its image card the length of the recorded audio track.
    void SetupCinematicEvent(engine::Entity* screen);

    std::int32_t PathCompleted() const { return _pathCompleted; }
    std::int32_t OtherLettersAudioClipsOrderIndex() const { return _otherLettersAudioClipsOrderIndex; }
    const std::string& CinematicEventTextKey() const { return _cinematicEventTextKey; }
    AudioObject* CinematicAudioTrack() const { return _cinematicAudioTrack.Get(); }
    engine::Entity* CurrentScreen() const { return _currentScreen.Get(); }
    const std::map<Flag, bool>& CompletedPaths() const { return _completedPaths; }

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    // Listens to the singletons that woke after this handler in the same scene.
    void Start() override;
    void OnDisable() override;

  private:
    // Sets the subtitle key and the cinematic track of a letter as it is added: `ordered` for the
    // letters that take the ordered voice-overs.
    void RecordLetterKey(const std::string& itemName, bool ordered);
    void Subscribe();

    static engine::Ref<InGameEventHandler> _instance;
    static const engine::StaticReset _instanceReset;

    engine::Ref<Tarvix::Lumora::Audio::AudioPlayer> _player;
    engine::Ref<engine::Entity> _currentScreen;
    std::map<Flag, bool> _completedPaths;
    std::int32_t _pathCompleted = 0;
    std::int32_t _otherLettersAudioClipsOrderIndex = 0;
    std::string _cinematicEventTextKey;
    engine::Ref<AudioObject> _cinematicAudioTrack;

    bool _isClockEventCompleted = false;
    bool _isPhoneEventCompleted = false;
    bool _elizabethCinematicPlayed = false;
    bool _elizabethfireplaceCinematicPlayed = false;
    bool _orlithCinematicPlayed = false;
    bool _mirrorEventTriggered = false;
    bool _clockEventTriggered = false;
    bool _phoneEventTriggered = false;

    // Where the listeners went, so that they come off the same objects.
    engine::Ref<Tarvix::Lumora::FlagsManager> _listenedFlags;
    engine::Ref<DialogBar> _listenedDialogBar;
    engine::Ref<::Inventory> _listenedInventory;
};
