/*
 * Turns words sent by gameplay into text keys and shows them, holding them back while the bar is
 * locked. A request enters through DialogUpdate, which gets its key from KeyFor, writes it to the
 * text, raises the letter event where it applies and then has the LocalizationID update the text.
 * While _isLocked is set, a request only overwrites _nextKey, so the last one wins. The lock
 * routine replays it when its time is up; if a deactivation ends that routine early, OnDisable and
 * OnEnable do the replay through _lockCutShort.
 */
#include "game/ui/DialogBar.h"

#include <array>
#include <utility>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticReset.h"
#include "game/gameplay/FlagsManager.h"

engine::Ref<DialogBar> DialogBar::_instance;
// Empties the reference on a reset, so that the next bar to wake takes charge instead of
// destroying itself as a duplicate.
const engine::StaticReset DialogBar::_instanceReset([] { _instance.Reset(); });

namespace {

using Flag = Tarvix::Lumora::FlagsManager::Flag;

constexpr const char* kNothing = "Nothing";

// Inputs whose key differs from the word itself and does not depend on progress; the Orlith clock
// and fireplace are missing because KeyFor decides them from flags. The size must equal the number
// of rows: a larger one would add empty pairs, and an empty input would match one and give an
// empty key instead of "Nothing".
constexpr std::array<std::pair<std::string_view, std::string_view>, 36> kFixedKeys = {{
    {"Orlith - Book", "BookText"},
    {"Orlith - Books", "BooksPileText"},
    {"Orlith - Candlestick", "CandlestickText"},
    {"Orlith - ExitDoor", "ExitDoorText"},
    {"Orlith - Hand", "HandText"},
    {"Orlith - JewelryBox", "JewelryBoxText"},
    {"Orlith - MainScene", "Nothing"},
    {"Orlith - Mirror", "MirrorText"},
    {"Orlith - Nightstand", "NightstandText2"},
    {"Orlith - Paint", "PortraitText"},
    {"Orlith - Phone", "PhoneText"},
    {"Orlith - Sink", "SinkText"},
    {"Orlith - Trapdoor", "HatchText"},
    {"Orlith - Typewriter", "TypewriterText"},
    {"Orlith - Wall", "HauntedBrickWallText"},
    {"Haunted - Book", "HauntedBookText"},
    {"Haunted - Books", "HauntedBooksPileText"},
    {"Haunted - Candlestick", "HauntedCandlestickText"},
    {"Haunted - Clock", "HauntedClockText"},
    {"Haunted - Fireplace", "HauntedFireplaceText"},
    {"Haunted - Hand", "HauntedHandText"},
    {"Haunted - JewelryBox", "HauntedJewelryBoxText"},
    {"Haunted - Mirror", "HauntedMirrorText"},
    {"Haunted - Nightstand", "HauntedNightstandText"},
    {"Haunted - Paint", "HauntedPortraitText"},
    {"Haunted - Phone", "HauntedPhoneText"},
    {"Haunted - Sink", "HauntedSinkText"},
    {"Haunted - Trapdoor", "HauntedHatchText"},
    {"Haunted - Typewriter", "HauntedTypewriterText"},
    {"Haunted - Wall", "HauntedBrickWallText"},
    {"LetterE", "LetterEText"},
    {"LetterE2", "LetterE2Text"},
    {"LetterP", "LetterPText"},
    {"LetterS", "LetterSText"},
    {"LetterA", "LetterAText"},
    {"LetterC", "LetterCText"},
}};

// Inputs, not keys, that raise LetterTextKeyRequested. A letter also needs its row in kFixedKeys,
// or the event would carry "Nothing".
constexpr std::array<std::string_view, 6> kLetters = {"LetterE", "LetterE2", "LetterP",
                                                      "LetterS", "LetterA",  "LetterC"};

// Words that are their own key: "Ring" gives "Ring", whereas "LetterE" from the table above gives
// "LetterEText".
constexpr std::array<std::string_view, 32> kOwnKeys = {
    "TutorialScan",
    "TutorialTouch",
    "TutorialMove",
    "TutorialObserve",
    "TutorialEnlighten",
    "TutorialInventory1",
    "TutorialInventory2",
    "TutorialEnigma",
    "TutorialPrint",
    "EvilDoll",
    "MusicBox",
    "Ring",
    "OldKey",
    "SilverKey",
    "ChamberKey",
    "Scissors",
    "Plunger",
    "Match",
    "Paper",
    "PlanchetteOuija",
    "ChamberEnlight",
    "ChamberMoveObjects",
    "ChamberCantMove",
    "ChamberArmoire",
    "ChamberHole",
    "ChamberScissors",
    "VoiceLetter1",
    "VoiceLetter2",
    "VoiceLetter3",
    "VoiceLetter4",
    "VoiceLetter5",
    "VoiceLetter6",
};

// Without a flags manager no progress has been made, so every flag reads as unset.
bool IsFlagSet(Flag flag) {
    auto* flags = Tarvix::Lumora::FlagsManager::Instance();
    return flags != nullptr && flags->IsFlagSet(flag);
}

}  // namespace

std::string DialogBar::KeyFor(std::string_view dialogText) {
    // The flag is read at each call, so the same word changes its key with progress: "ClockText"
    // until ClockDestroyed is set, "DoorText" from then on.
    if (dialogText == "Orlith - Clock") {
        return IsFlagSet(Flag::ClockDestroyed) ? "DoorText" : "ClockText";
    }
    if (dialogText == "Orlith - Fireplace") {
        return IsFlagSet(Flag::FireplaceEnigmaSolved) ? "FireplaceText2" : "FireplaceText";
    }
    for (const auto& [input, key] : kFixedKeys) {
        if (input == dialogText) {
            return std::string(key);
        }
    }
    for (std::string_view own : kOwnKeys) {
        if (own == dialogText) {
            return std::string(own);
        }
    }
    return kNothing;
}

bool DialogBar::IsLetterInput(std::string_view dialogText) {
    for (std::string_view letter : kLetters) {
        if (letter == dialogText) {
            return true;
        }
    }
    return false;
}

void DialogBar::Awake() {
    // A second bar, for instance from a scene loaded again, destroys itself and leaves the first
    // in charge.
    if (_instance) {
        engine::Destroy(this);
        return;
    }
    _instance = this;
    engine::DontDestroyOnLoad(entity());
    _text = GetComponent<engine::Text>();
    _localizationID = GetComponent<Tarvix::Lumora::Tools::Localisation::LocalizationID>();
}

void DialogBar::OnEnable() {
    if (_lockCutShort) {
        // Cleared here as well, because DialogUpdate returns before clearing it when there is no
        // text.
        _lockCutShort = false;
        // A copy is needed: DialogUpdate takes a reference and clears _nextKey before it looks up
        // the key, so passing _nextKey itself would look up an empty word.
        const std::string held = _nextKey;
        DialogUpdate(held);
    }
}

void DialogBar::OnDisable() {
    // Deactivating the bar ends its routines; a lock ended that way would otherwise hold every
    // later request back for good. The held request is shown when the bar comes back.
    if (_isLocked && !_lockCoroutine.IsRunning()) {
        _isLocked = false;
        _lockCoroutine = {};
        _lockCutShort = true;
    }
}

void DialogBar::DialogUpdate(const std::string& dialogText) {
    if (!_text) {
        return;
    }
    if (_isLocked) {
        _nextKey = dialogText;
        return;
    }
    _nextKey.clear();
    // A request shown since a lock was cut short replaces the one that lock held back.
    _lockCutShort = false;
    const std::string key = KeyFor(dialogText);
    _text->text = key;
    // The test is on the input, since the key no longer matches: "LetterE" is in kLetters,
    // "LetterEText" is not.
    if (IsLetterInput(dialogText)) {
        LetterTextKeyRequested.InvokeGuarded("DialogBar.LetterTextKeyRequested", *this, key);
    }
    if (_localizationID) {
        _localizationID->TextChange();
    }
}

void DialogBar::LockDialogBar(float duration) {
    if (_lockCoroutine.IsRunning()) {
        return;
    }
    _lockCoroutine = StartRoutine(LockDialogBarRoutine(duration));
}

engine::Routine DialogBar::LockDialogBarRoutine(float duration) {
    _isLocked = true;
    co_await engine::WaitForSeconds(duration);
    // Unlocked before the replay, or DialogUpdate would just store the request again. If none came
    // during the lock, _nextKey is empty and KeyFor turns it into "Nothing", which replaces the
    // text shown so far.
    _isLocked = false;
    const std::string held = _nextKey;
    DialogUpdate(held);
    _lockCoroutine = {};
}
