/*
 * Checks a typed answer against those accepted for the current language. Each change of the field
 * refreshes `_actualString` in upper case, and CheckSolution compares that copy rather than the
 * field itself. A match starts the cool-down routine, which swaps the displays and locks the field
 * before the base routine waits and calls Resolve. Anything else goes to Clear.
 */
#include "game/enigmas/FireplaceEnigma.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <vector>

#include "engine/log/Debug.h"
#include "game/core/ARLevel.h"
#include "game/gameplay/FlagsManager.h"
#include "game/localisation/LocalizationManager.h"
#include "game/ui/DialogBar.h"

namespace Tarvix::Lumora {

namespace {

// Full Unicode upper-casing, so that typed accented letters match the answers ("é" reads "É").
std::string ToUpper(const std::string& text) {
    std::string upper;
    // The root locale keeps the result independent of the device's language: Turkish rules would
    // turn "i" into "İ". The length may change, as "ß" becomes "SS".
    icu::UnicodeString::fromUTF8(text).toUpper(icu::Locale::getRoot()).toUTF8String(upper);
    return upper;
}

}  // namespace

bool FireplaceEnigma::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<FireplaceEnigma> messages{
        {"ValueChangeCheck", &FireplaceEnigma::ValueChangeCheck},
        {"Clear", &FireplaceEnigma::Clear},
    };
    // The base tables are asked second; they hold "CheckSolution", which reaches this class's
    // override because the member is virtual.
    return messages.Dispatch(*this, message, arg) || HauntedEnigma::ReceiveMessage(message, arg);
}

void FireplaceEnigma::Awake() {
    HauntedEnigma::Awake();
    if (_inputField) {
        _inputField->onValueChanged.AddListener(
            [self = engine::Ref<FireplaceEnigma>(this)](const std::string&) {
                if (self) {
                    self->ValueChangeCheck();
                }
            });
    } else {
        engine::Debug::LogWarning("[FireplaceEnigma] No input field: nothing can be typed.", this);
    }
    _player = GetComponent<Audio::AudioPlayer>();
}

void FireplaceEnigma::ValueChangeCheck() {
    if (!_inputField) {
        return;
    }
    _inputField->Select();
    _actualString = ToUpper(_inputField->text());
    engine::Debug::Log(_actualString, this);
}

void FireplaceEnigma::CheckSolution() {
    const auto* localization = Tools::Localisation::LocalizationManager::Instance();
    if (_solutions && localization != nullptr) {
        const std::vector<std::string> answers = _solutions->GetData(localization->CurrentGameLang());
        for (const std::string& answer : answers) {
            // Only the typed side is upper-cased here and spaces count: "rose" matches the answer
            // "ROSE", but "rose " or an answer stored as "Rose" does not match.
            if (answer == _actualString) {
                if (_voiceAnswer && _player) {
                    _player->PlayClipFX(_voiceAnswer->GetAudioClip(), false);
                }
                // Returning here skips Clear, so the right answer stays in the field and no error
                // is played.
                StartRoutine(ResolveCooldownCoroutine());
                return;
            }
        }
    } else {
        engine::Debug::LogWarning(
            "[FireplaceEnigma] No answers or localization manager: no answer is accepted.", this);
    }
    Clear();
}

void FireplaceEnigma::Clear() {
    if (_player) {
        _player->PlayClipFX(_error.Get(), false);
    }
    if (_badAnswer) {
        _badAnswer->SetActive(true);
    }
    // An empty attempt still gets the error sound and the bad-answer display; only the emptying of
    // the field is skipped.
    if (_actualString.empty()) {
        return;
    }
    _actualString.clear();
    if (_inputField) {
        _inputField->Select();
        _inputField->SetText("");
    }
}

// OnEnable in the base starts this routine again after an interrupted cool-down. The steps before
// the wait set fixed states, so running them twice gives the same display.
engine::Routine FireplaceEnigma::ResolveCooldownCoroutine() {
    if (_tips) {
        _tips->SetActive(true);
    }
    if (_charade) {
        _charade->SetActive(false);
    }
    if (_goodAnswer) {
        _goodAnswer->SetActive(true);
    }
    if (_badAnswer) {
        _badAnswer->SetActive(false);
    }
    if (_inputField) {
        _inputField->interactable = false;
        _inputField->Select();
    }
    co_await HauntedEnigma::ResolveCooldownCoroutine();
}

void FireplaceEnigma::Resolve() {
    if (isResolved) {
        return;
    }
    // Hide needs the stand-by to be over, which the base routine ensures. It also comes before the
    // dialog update below, because disabling the view makes HauntedEnigma::OnDisable write the " -
    // MainScene" text to the bar.
    Hide();
    if (FlagsManager* flags = FlagsManager::Instance()) {
        flags->SetFlag(FlagsManager::Flag::FireplaceEnigmaSolved, true);
    }
    if (_player) {
        _player->PlayClipFX(_solutionSound.Get(), false);
    }
    HauntedEnigma::Resolve();
    // The fireplace's own hint, which follows FireplaceEnigmaSolved: "Orlith - Fireplace".
    if (DialogBar* bar = DialogBar::Instance()) {
        bar->DialogUpdate(std::string(::ToString(level)) + " - Fireplace");
    }
}

}  // namespace Tarvix::Lumora
