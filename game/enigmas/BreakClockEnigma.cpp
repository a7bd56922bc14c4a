/*
 * Drives a puzzle where each tap raises a gauge and moves the clock. The tap that finds the gauge
 * full starts the break and waits for the clock's OnFinished event, and that event calls Resolve,
 * so the puzzle ends after the animation and not at the tap. Tracking loss is listened to only
 * while the component is enabled.
 */
#include "game/enigmas/BreakClockEnigma.h"

#include "game/ar/TrackerHandler.h"
#include "game/gameplay/FlagsManager.h"
#include "game/ui/DialogBar.h"

using Tarvix::Lumora::Enigma;
using Tarvix::Lumora::FlagsManager;

bool BreakClockEnigma::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<BreakClockEnigma> messages{
        {"ReactToTouch", &BreakClockEnigma::ReactToTouch},
    };
    return messages.Dispatch(*this, message, arg) || HauntedEnigma::ReceiveMessage(message, arg);
}

void BreakClockEnigma::Start() {
    _player = GetComponent<Tarvix::Lumora::Audio::AudioPlayer>();
}

void BreakClockEnigma::OnEnable() {
    HauntedEnigma::OnEnable();
    // Registered as an Enigma pointer with Enigma::Hide; OnDisable passes the same pair to take it
    // off.
    TrackerHandler::TrackingLost.Add(static_cast<Enigma*>(this), &Enigma::Hide);
}

void BreakClockEnigma::OnDisable() {
    HauntedEnigma::OnDisable();
    TrackerHandler::TrackingLost.Remove(static_cast<Enigma*>(this), &Enigma::Hide);
}

void BreakClockEnigma::Play(engine::AudioClip* clip) {
    if (_player) {
        _player->PlayClipFX(clip, false);
    }
}

void BreakClockEnigma::ReactToTouch() {
    ClockBreakEnigmaGauge* gauge = _gauges.empty() ? nullptr : _gauges.front().Get();
    if (gauge == nullptr) {
        return;
    }
    gauge->IncreaseStep();
    // Read after IncreaseStep, so the tap being handled counts towards the line.
    const bool full = gauge->HasReachedTheLine();
    if (_clockEvents) {
        _clockEvents->Move();
    }
    if (!full) {
        Play(_success.Get());
        return;
    }
    // The break sound plays once: _destroyed stays true, so later taps on a full gauge play
    // neither sound.
    if (!_destroyed) {
        Play(_destroy.Get());
        _destroyed = true;
    }
    if (_clockEvents) {
        _clockEvents->Break();
        _clockEvents->OnFinished.Add(this, &BreakClockEnigma::Clock_OnFinished);
    }
}

void BreakClockEnigma::Clock_OnFinished() {
    if (_clockEvents) {
        // Taken off before Resolve, which goes on to destroy the clock.
        _clockEvents->OnFinished.Remove(this, &BreakClockEnigma::Clock_OnFinished);
    }
    Resolve();
}

void BreakClockEnigma::Resolve() {
    if (FlagsManager* flags = FlagsManager::Instance()) {
        // The flag is set before the base resolves and the view closes, so code run by those steps
        // already sees the clock as destroyed.
        flags->SetFlag(FlagsManager::Flag::ClockDestroyed, true);
    }
    HauntedEnigma::Resolve();
    QuitEnigma();
    Hide();
    // Hiding the view puts the main scene's text in the bar: the clock's own text (the tiny door
    // behind it, now) is sent after, so that it is the one that stays.
    if (DialogBar* bar = DialogBar::Instance()) {
        bar->DialogUpdate(_sceneName);
    }
    if (_clockEvents) {
        _clockEvents->Destroy();
    }
}
