/*
 * Turns letters and progress flags into voice-overs and timed event screens. A letter added to the
 * inventory records its text key and audio track, sets its path flag and starts its voice-over;
 * CheckForInGameEvent then triggers at most one event. Flag changes lead to the same check. A
 * trigger starts WaitForEvent, which waits until no other event is playing and its delay has
 * passed, and then calls the subroutine that shows the screen. The EventPlaying flag is the lock
 * that keeps screens apart, and the key and track recorded last are what a cinematic uses.
 */
#include "game/cinematics/InGameEventHandler.h"

#include <array>
#include <stdexcept>
#include <string>

#include "engine/core/StaticReset.h"
#include "engine/log/Debug.h"
#include "engine/render/RichTextLabel.h"
#include "engine/ui/Text.h"
#include "game/ar/TrackerCanvas.h"
#include "game/audio/AudioManager.h"
#include "game/cinematics/MatchImageCardDurationToLocalizedAudioClipDuration.h"
#include "game/localisation/LocalizationID.h"
#include "game/localisation/LocalizationRichTextID.h"
#include "game/ui/UiManager.h"

using Tarvix::Lumora::FlagsManager;
using Tarvix::Lumora::Item;
using Tarvix::Lumora::Audio::AudioManager;
using Flag = FlagsManager::Flag;

engine::Ref<InGameEventHandler> InGameEventHandler::_instance;
const engine::StaticReset InGameEventHandler::_instanceReset([] { _instance.Reset(); });

namespace {

constexpr const char* kLogPrefix = "<color=lime>[InGameEventHandler]</color> ";
// A voice-over clip that cannot be read keeps its subtitle this long.
constexpr float kVoiceOverWithoutClipDuration = 10;

// Which voice-over a letter plays.
enum class LetterVoice { NextInOrder, LetterP, LetterE2 };

// Ties an item name to the path flag it completes and the voice-over it starts.
struct LetterRule {
    std::string_view itemName;
    Flag flag;
    LetterVoice voice;
};

// Names must match exactly, case included. A letter that is not listed here sets no flag and does
// not count as a completed path.
constexpr std::array<LetterRule, 6> kLetters = {{
    {"LetterE", Flag::PathACompleted, LetterVoice::NextInOrder},
    {"LetterS", Flag::PathBCompleted, LetterVoice::NextInOrder},
    {"LetterC", Flag::PathCCompleted, LetterVoice::NextInOrder},
    {"LetterA", Flag::PathDCompleted, LetterVoice::NextInOrder},
    {"LetterP", Flag::PathECompleted, LetterVoice::LetterP},
    {"LetterE2", Flag::PathFCompleted, LetterVoice::LetterE2},
}};

// Without a flags manager no progress has been made: every flag reads as unset.
bool IsFlagSet(Flag flag) {
    const FlagsManager* flags = FlagsManager::Instance();
    return flags != nullptr && flags->IsFlagSet(flag);
}

void SetFlag(Flag flag, bool value) {
    if (FlagsManager* flags = FlagsManager::Instance()) {
        flags->SetFlag(flag, value);
    }
}

bool IsNullOrWhiteSpace(std::string_view text) {
    // An empty text counts as blank too, since the search then also finds nothing.
    return text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

// The first interface text or rich-text label of the hierarchy, inactive entities included.
// A localized text reads its key once: after a new key is written it is told to translate again.
bool WriteFirstText(engine::Entity& root, const std::string& text) {
    bool written = false;
    root.Visit([&](engine::Entity& entity) {
        if (auto* label = entity.GetComponent<engine::Text>()) {
            label->text = text;
            written = true;
            // A component that is not yet initialized needs no call: it has still to read its key
            // and will find the new one.
            if (auto* localized = entity.GetComponent<Tarvix::Lumora::Tools::Localisation::LocalizationID>();
                localized != nullptr && localized->IsInitialized()) {
                localized->TextChange();
            }
        } else if (auto* rich = entity.GetComponent<engine::RichTextLabel>()) {
            rich->text = text;
            written = true;
            if (auto* localized =
                    entity.GetComponent<Tarvix::Lumora::Tools::Localisation::LocalizationRichTextID>();
                localized != nullptr && localized->IsInitialized()) {
                localized->TextChange();
            }
        }
        return !written;
    });
    return written;
}

}  // namespace

bool InGameEventHandler::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<InGameEventHandler> messages{
        {"HideScreen", &InGameEventHandler::HideScreen},
        {"CheckForInGameEvent", &InGameEventHandler::CheckForInGameEvent},
        {"PlayNextLetterVoiceOver", &InGameEventHandler::PlayNextLetterVoiceOver},
        {"TriggerMirrorEvent", &InGameEventHandler::TriggerMirrorEvent},
        {"TriggerClockEvent", &InGameEventHandler::TriggerClockEvent},
        {"TriggerPhoneEvent", &InGameEventHandler::TriggerPhoneEvent},
        {"TriggerElizabethCinematicEvent", &InGameEventHandler::TriggerElizabethCinematicEvent},
        {"TriggerElizabethFireplaceCinematicEvent",
         &InGameEventHandler::TriggerElizabethFireplaceCinematicEvent},
        {"TriggerOrlithCinematicEvent", &InGameEventHandler::TriggerOrlithCinematicEvent},
    };
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void InGameEventHandler::Awake() {
    // One on its way out (destroyed at the end of this frame) no longer counts.
    if (InGameEventHandler* registered = _instance.Get();
        registered != nullptr && registered != this && !registered->IsMarkedForDestroy()) {
        engine::Destroy(this);
        return;
    }
    _instance = this;
    _player = GetComponent<Tarvix::Lumora::Audio::AudioPlayer>();
    // AreFirst4PathsCompleted reads A to D from here; E is recorded but not needed for that
    // result, and F is not tracked.
    _completedPaths = {
        {Flag::PathACompleted, false}, {Flag::PathBCompleted, false}, {Flag::PathCCompleted, false},
        {Flag::PathDCompleted, false}, {Flag::PathECompleted, false},
    };
}

void InGameEventHandler::OnEnable() {
    // A duplicate lives on until the end of the frame. Without this test it could subscribe in
    // that time and handle the same letter a second time.
    if (!(_instance == this)) {
        return;
    }
    Subscribe();
}

void InGameEventHandler::Start() {
    if (!(_instance == this)) {
        return;
    }
    // A second attempt for whatever was not yet available in OnEnable. What is still missing after
    // it gets a warning.
    Subscribe();
    if (!_listenedFlags) {
        engine::Debug::LogWarning(
            std::string(kLogPrefix) + "No flags manager: flag changes are not followed.", this);
    }
    if (!_listenedDialogBar) {
        engine::Debug::LogWarning(std::string(kLogPrefix) + "No dialog bar: letter texts are not followed.",
                                  this);
    }
    if (!_listenedInventory) {
        engine::Debug::LogWarning(
            std::string(kLogPrefix) + "No inventory: letters received are not followed.", this);
    }
}

// Can be called repeatedly: a filled _listened reference means that the subscription exists, and
// only the empty ones are tried again.
void InGameEventHandler::Subscribe() {
    if (!_listenedFlags) {
        if (FlagsManager* flags = FlagsManager::Instance()) {
            flags->FlagUpdated.Add(this, &InGameEventHandler::OnFlagUpdated);
            _listenedFlags = flags;
        }
    }
    if (!_listenedDialogBar) {
        if (DialogBar* bar = DialogBar::Instance()) {
            bar->LetterTextKeyRequested.Add(this, &InGameEventHandler::OnLetterTextRequest);
            _listenedDialogBar = bar;
        }
    }
    if (!_listenedInventory) {
        const UiManager* ui = UiManager::Instance();
        if (::Inventory* inventory = ui != nullptr ? ui->Inventory() : nullptr) {
            inventory->LetterAdded.Add(this, &InGameEventHandler::OnLetterAddedToInventory);
            _listenedInventory = inventory;
        }
    }
}

void InGameEventHandler::OnDisable() {
    // Removes the handler from the object it was added to, which need not be the current instance
    // any more.
    if (FlagsManager* flags = _listenedFlags.Get()) {
        flags->FlagUpdated.Remove(this, &InGameEventHandler::OnFlagUpdated);
    }
    if (DialogBar* bar = _listenedDialogBar.Get()) {
        bar->LetterTextKeyRequested.Remove(this, &InGameEventHandler::OnLetterTextRequest);
    }
    if (::Inventory* inventory = _listenedInventory.Get()) {
        inventory->LetterAdded.Remove(this, &InGameEventHandler::OnLetterAddedToInventory);
    }
    // Emptied so that the next OnEnable subscribes afresh.
    _listenedFlags.Reset();
    _listenedDialogBar.Reset();
    _listenedInventory.Reset();
}

std::string InGameEventHandler::GetCurrentLetterVoiceOverId() const {
    // Once the ordered list is used up the index equals its size, and the result is an empty id.
    // RecordLetterKey takes that as a sign to look for the letter's own match.
    if (_otherLettersAudioClipsOrderIndex < 0 ||
        static_cast<std::size_t>(_otherLettersAudioClipsOrderIndex) >= _otherLettersAudioClipsOrder.size()) {
        return {};
    }
    return _otherLettersAudioClipsOrder[static_cast<std::size_t>(_otherLettersAudioClipsOrderIndex)]
        .voiceOverId;
}

void InGameEventHandler::OnLetterTextRequest(DialogBar& /*sender*/, const std::string& /*textKey*/) {
    // The request comes when the bar shows the letter, which a voice-over's lock may put off until
    // after the letter was added and the next ones were taken: the key is recorded when the letter
    // is added instead (RecordLetterKey).
}

// Decides which text accompanies the letter's voice-over and later cinematics. For an ordered
// letter with the index at 1, the key is the id of the list's second entry; if that is blank, the
// match for the letter's own text key is used. Other letters try the two in the opposite order.
void InGameEventHandler::RecordLetterKey(const std::string& itemName, bool ordered) {
    const std::string textKey = DialogBar::KeyFor(itemName);
    std::string key;
    const auto ownMatch = [&] {
        for (const VoiceOverTextMatches& match : _voicesAndLettersMatches) {
            if (match.letterKey == textKey) {
                return match.voiceOverId;
            }
        }
        return std::string();
    };
    // E, S, C and A take the next voice-over of the ordered list; the others their own match first.
    if (ordered) {
        key = GetCurrentLetterVoiceOverId();
        if (IsNullOrWhiteSpace(key)) {
            key = ownMatch();
        }
    } else {
        key = ownMatch();
        if (key.empty()) {
            key = GetCurrentLetterVoiceOverId();
        }
    }
    if (IsNullOrWhiteSpace(key)) {
        // With no key to be found, the key and track of the previous letter stay in place.
        return;
    }
    _cinematicEventTextKey = key;
    // The track is looked up by the new key. When no entry matches, the earlier track is kept.
    for (const AudioObjectData& match : _eventsMatches) {
        if (match.voiceOverId == _cinematicEventTextKey) {
            _cinematicAudioTrack = match.audioObject;
            break;
        }
    }
}

void InGameEventHandler::OnLetterAddedToInventory(Item& letter) {
    const std::string itemName = letter.itemName;
    const LetterRule* rule = nullptr;
    for (const LetterRule& known : kLetters) {
        if (known.itemName == itemName) {
            rule = &known;
            break;
        }
    }
    if (rule != nullptr) {
        // Must run before the voice-over starts: PlayNextLetterVoiceOver shows the key recorded
        // here and then moves the index on. With the index at 0, text and sound both come from
        // entry 0, and the next ordered letter finds entry 1.
        RecordLetterKey(itemName, rule->voice == LetterVoice::NextInOrder);
        SetFlag(rule->flag, true);
        switch (rule->voice) {
            case LetterVoice::NextInOrder:
                PlayNextLetterVoiceOver();
                break;
            case LetterVoice::LetterP:
                // Checked here because PlayVoiceOverWithText throws on nullptr.
                if (AudioObject* voice = _letterP_AudioClip.Get()) {
                    PlayVoiceOverWithText(voice);
                }
                break;
            case LetterVoice::LetterE2:
                if (AudioObject* voice = _letterE2_AudioClip.Get()) {
                    PlayVoiceOverWithText(voice);
                }
                break;
        }
        // Counts every listed letter, P and E2 included. The second one makes the Orlith cinematic
        // due and the third the fireplace one. The count goes up after the flag is set, so a check
        // brought on by the flag itself still sees the old number.
        ++_pathCompleted;
    } else {
        engine::Debug::LogWarning("No flag associated with " + itemName, this);
    }
    engine::Debug::Log(std::string(kLogPrefix) + itemName + " added ", this);
    // Runs for an unlisted letter as well, so an event that is already due can start then.
    CheckForInGameEvent();
}

void InGameEventHandler::PlayNextLetterVoiceOver() {
    if (_otherLettersAudioClipsOrderIndex < 0 ||
        static_cast<std::size_t>(_otherLettersAudioClipsOrderIndex) >= _otherLettersAudioClipsOrder.size()) {
        return;
    }
    AudioObject* voice =
        _otherLettersAudioClipsOrder[static_cast<std::size_t>(_otherLettersAudioClipsOrderIndex)].audioObject;
    // An entry without a sound plays nothing but still uses up its turn, which keeps the list in
    // step with the letters received.
    if (voice != nullptr) {
        PlayVoiceOverWithText(voice);
    }
    ++_otherLettersAudioClipsOrderIndex;
}

void InGameEventHandler::PlayVoiceOverWithText(AudioObject* audioObject) {
    if (audioObject == nullptr) {
        throw std::invalid_argument("audioObject");
    }
    // The subtitle lasts as long as the clip: one of 7.5 seconds locks the bar for 7.5 seconds.
    // This holds even without an AudioPlayer, when the text appears in silence.
    float duration = kVoiceOverWithoutClipDuration;
    if (engine::AudioClip* clip = audioObject->GetAudioClip()) {
        duration = clip->length;
        if (Tarvix::Lumora::Audio::AudioPlayer* player = _player.Get()) {
            player->PlayClipFX(clip, false);
        }
    }
    DisplayVoiceOverTextDuringPlay(duration);
}

void InGameEventHandler::DisplayVoiceOverTextDuringPlay(float voiceOverDuration) {
    DialogBar* bar = DialogBar::Instance();
    if (bar == nullptr) {
        return;
    }
    // The text goes in before the lock, since a locked bar can put off what it is asked to show.
    bar->DialogUpdate(_cinematicEventTextKey);
    bar->LockDialogBar(voiceOverDuration);
}

void InGameEventHandler::OnFlagUpdated(FlagsManager& /*sender*/, Flag type, bool value) {
    // Clearing a flag starts no check. Events waiting for EventPlaying to clear notice it
    // themselves in WaitForEvent.
    if (!value) {
        return;
    }
    switch (type) {
        case Flag::First4PathsCompleted:
            // This class sets the flag itself in AreFirst4PathsCompleted. Going on from here would
            // call that method again, which would set the flag again.
            return;
        case Flag::MirrorEventDone:
            isMirrorCompleted = true;
            break;
        case Flag::PathACompleted:
        case Flag::PathBCompleted:
        case Flag::PathCCompleted:
        case Flag::PathDCompleted:
        case Flag::PathECompleted:
            _completedPaths[type] = true;
            break;
        default:
            break;
    }
    // Comes before the check, so the letter that completes the fourth path can make the Elizabeth
    // cinematic due in the same pass.
    AreFirst4PathsCompleted();
    CheckForInGameEvent();
}

void InGameEventHandler::AreFirst4PathsCompleted() {
    for (Flag path :
         {Flag::PathACompleted, Flag::PathBCompleted, Flag::PathCCompleted, Flag::PathDCompleted}) {
        if (!_completedPaths[path]) {
            return;
        }
    }
    SetFlag(Flag::First4PathsCompleted, true);
}

void InGameEventHandler::CheckForInGameEvent() {
    // The order of the branches is the priority of the events, and one call enters at most one of
    // them. The two counts are compared for equality: the Orlith cinematic is chosen while exactly
    // two paths are complete, the fireplace one while there are three. Once either is marked as
    // played, its branch lets the later ones through.
    if (_pathCompleted == 3 && !_elizabethfireplaceCinematicPlayed) {
        TriggerElizabethFireplaceCinematicEvent();
    } else if (_pathCompleted == 2 && !_orlithCinematicPlayed) {
        TriggerOrlithCinematicEvent();
    } else if (IsFlagSet(Flag::First4PathsCompleted) && !_elizabethCinematicPlayed) {
        TriggerElizabethCinematicEvent();
    } else if (IsFlagSet(Flag::PathECompleted) && !IsFlagSet(Flag::PhoneAnswered)) {
        // This branch is taken at each check while path E is complete and the phone unanswered,
        // even after the phone event was triggered. The mirror and clock events below are
        // therefore not reached until the phone is answered.
        TriggerPhoneEvent();
    } else if (!isMirrorCompleted && IsFlagSet(Flag::ElizabethCinematicShown)) {
        TriggerMirrorEvent();
    } else if (!_isClockEventCompleted && IsFlagSet(Flag::MirrorEventDone)) {
        TriggerClockEvent();
    } else if (!_isPhoneEventCompleted && IsFlagSet(Flag::PathECompleted) && IsFlagSet(Flag::PhoneAnswered)) {
        // Reached when the phone counts as answered before its event has run. If the event is
        // already waiting, the call changes nothing.
        TriggerPhoneEvent();
    }
}

void InGameEventHandler::PlaySound(engine::AudioClip* sound) {
    // A missing sound needs no test here, because AudioPlayer::Play returns at once for a null
    // clip.
    if (Tarvix::Lumora::Audio::AudioPlayer* player = _player.Get()) {
        player->PlayClipFX(sound, false);
    }
}

void InGameEventHandler::ShowScreen(engine::Entity* screen) {
    if (screen == nullptr) {
        // Holding the lock without a screen to close would stop every later event.
        engine::Debug::LogWarning(std::string(kLogPrefix) + "No screen to show.", this);
        return;
    }
    // The lock is taken before the screen comes up, so code that runs on its activation already
    // sees an event playing. HideScreen, CinematicEvent or InGameEventCloser releases it again.
    SetFlag(Flag::EventPlaying, true);
    screen->SetActive(true);
    _currentScreen = screen;
}

void InGameEventHandler::HideScreen() {
    // The lock is released even when no screen is recorded or the screen is already gone, so
    // waiting events can go on.
    SetFlag(Flag::EventPlaying, false);
    if (engine::Entity* screen = _currentScreen.Get()) {
        screen->SetActive(false);
    }
    _currentScreen.Reset();
}

void InGameEventHandler::TriggerMirrorEvent() {
    // isMirrorCompleted turns true only with the MirrorEventDone flag, well after the trigger.
    // Without this second mark, each check in between would start another wait and show the screen
    // again.
    if (_mirrorEventTriggered) {
        return;
    }
    _mirrorEventTriggered = true;
    StartRoutine(WaitForEvent(_timeToActivateEventMirror, &InGameEventHandler::MirrorEventSubRoutine));
}

void InGameEventHandler::TriggerClockEvent() {
    if (!_clockEventTriggered) {
        if (AudioManager* audio = AudioManager::Instance()) {
            // The chime is activated at the trigger, while the screen still has to wait for the
            // lock and its delay. The test on _clockEventTriggered keeps later calls from
            // activating it again.
            audio->ActivateClockChime();
        }
    }
    if (_isClockEventCompleted || _clockEventTriggered) {
        return;
    }
    _clockEventTriggered = true;
    StartRoutine(WaitForEvent(_timeToActivateEventClock, &InGameEventHandler::ClockEventSubRoutine));
}

void InGameEventHandler::TriggerPhoneEvent() {
    if (!_phoneEventTriggered) {
        if (AudioManager* audio = AudioManager::Instance()) {
            // As with the clock, the ringing is activated at once and the screen follows after the
            // wait.
            audio->ActivatePhoneRinging();
        }
    }
    // Once triggered, the phone waits like the other events: a second wait would bring its screen
    // and sound up a second time.
    if (_isPhoneEventCompleted || _phoneEventTriggered) {
        return;
    }
    _phoneEventTriggered = true;
    StartRoutine(WaitForEvent(_timeToActivateEventPhone, &InGameEventHandler::PhoneEventSubRoutine));
}

void InGameEventHandler::TriggerElizabethCinematicEvent() {
    if (_elizabethCinematicPlayed) {
        return;
    }
    // Marked when the wait begins and not when the screen appears. CheckForInGameEvent reads the
    // same mark, so checks during the wait pass on to the next branch.
    _elizabethCinematicPlayed = true;
    StartRoutine(WaitForEvent(_timeToActivateEventElizabethCinematic,
                              &InGameEventHandler::ElizabethCinematicEventSubroutine));
}

void InGameEventHandler::TriggerElizabethFireplaceCinematicEvent() {
    if (_elizabethfireplaceCinematicPlayed) {
        return;
    }
    // Set before the routine starts, since the count can stay at three over many flag changes,
    // each of which brings a new check.
    _elizabethfireplaceCinematicPlayed = true;
    StartRoutine(WaitForEvent(_timeToActivateEventElizabethFireplaceCinematic,
                              &InGameEventHandler::ElizabethFireplaceCinematicEventSubroutine));
}

void InGameEventHandler::TriggerOrlithCinematicEvent() {
    if (_orlithCinematicPlayed) {
        return;
    }
    // The mark stays set for good, so the cinematic is triggered once in the life of this handler.
    _orlithCinematicPlayed = true;
    StartRoutine(WaitForEvent(_timeToActivateEventOrlithCinematic,
                              &InGameEventHandler::OrlithCinematicEventSubroutine));
}

engine::Routine InGameEventHandler::WaitForEvent(std::int32_t delay, EventCallback evnt) {
    const auto eventPlaying = [] { return IsFlagSet(Flag::EventPlaying); };
    // The delay counts from the moment the lock is free. With a delay of 5 and a lock released at
    // second 10, the event runs at second 15, unless another one took the lock meanwhile. Of two
    // events waiting for the same release with delays of 2 and 5, the shorter shows its screen
    // first and the other starts over when that ends.
    do {
        // Without a flags manager EventPlaying reads as unset, so the event runs after a single
        // delay.
        if (FlagsManager::Instance() != nullptr) {
            co_await engine::WaitWhile(eventPlaying);
        }
        co_await engine::WaitForSeconds(delay);
        // Another event came up during the delay: this one waits for it to end, then again its delay.
    } while (eventPlaying());
    if (evnt != nullptr) {
        (this->*evnt)();
    }
    co_await engine::NextFrame();
}

void InGameEventHandler::MirrorEventSubRoutine() {
    PlaySound(_soundMirror.Get());
    ShowScreen(_brokenMirroScreen.Get());
    SetFlag(Flag::First4PathsCompleted, true);
}

void InGameEventHandler::ClockEventSubRoutine() {
    // Set when the wait is over, whether or not there is a screen to show. From then on the check
    // passes over the clock.
    _isClockEventCompleted = true;
    PlaySound(_soundClock.Get());
    ShowScreen(_clockChimingScreen.Get());
}

void InGameEventHandler::PhoneEventSubRoutine() {
    // Closes the last branch of CheckForInGameEvent, which would otherwise keep asking for the
    // phone after it was answered.
    _isPhoneEventCompleted = true;
    PlaySound(_soundPhone.Get());
    ShowScreen(_phoneRingingScreen.Get());
}

void InGameEventHandler::ElizabethCinematicEventSubroutine() {
    // The setup must come before the screen is activated: an ImageCard reads its display time when
    // it is enabled, so a later change would miss the running card.
    SetupCinematicEvent(_elizabethCinematicScreen.Get());
    ShowScreen(_elizabethCinematicScreen.Get());
}

void InGameEventHandler::ElizabethFireplaceCinematicEventSubroutine() {
    // Uses whichever key and track were recorded last by the time the wait ends, which may be
    // those of a letter added after the trigger.
    SetupCinematicEvent(_elizabethFireplaceCinematicScreen.Get());
    ShowScreen(_elizabethFireplaceCinematicScreen.Get());
}

void InGameEventHandler::OrlithCinematicEventSubroutine() {
    SetupCinematicEvent(_orlithCinematicScreen.Get());
    ShowScreen(_orlithCinematicScreen.Get());
}

void InGameEventHandler::SetupCinematicEvent(engine::Entity* screen) {
    // The tests in ShowScreen come too late for this method, which already uses the screen, so a
    // null one is refused with an exception.
    if (screen == nullptr) {
        throw std::invalid_argument("screen");
    }
    if (TrackerCanvas* canvas = screen->GetComponent<TrackerCanvas>()) {
        canvas->DisableTracking();
    }
    // The key is written rather than the translated text; a localized text component on the same
    // entity does the translation.
    WriteFirstText(*screen, _cinematicEventTextKey);
    // Before any letter recorded a track there is no length to give: the card keeps its own time.
    AudioObject* track = _cinematicAudioTrack.Get();
    const engine::AudioClip* clip = track != nullptr ? track->GetAudioClip() : nullptr;
    if (clip == nullptr) {
        return;
    }
    // Inactive children are included because the screen is not shown yet and its cards deactivate
    // themselves in Awake.
    if (auto* match =
            screen->GetComponentInChildren<MatchImageCardDurationToLocalizedAudioClipDuration>(true)) {
        // The card is given the length of the track, so a clip of 12 seconds passes on a display
        // time of 12.
        match->SetDisplayTime(clip->length);
    }
}
