/*
 * Connects a button on the same entity to OnClick while the component is enabled, and passes the
 * page switch to the current TypewriterEnigma.
 */
#include "game/enigmas/TypewriterNextBtn.h"

#include "engine/log/Debug.h"
#include "game/enigmas/TypewriterEnigma.h"

using Tarvix::Lumora::Enigmas::TypewriterEnigma;

void TypewriterNextBtn::Awake() {
    _audioPlayer = GetComponent<Tarvix::Lumora::Audio::AudioPlayer>();
    _button = GetComponent<engine::Button>();
}

void TypewriterNextBtn::OnEnable() {
    if (_button) {
        _button->onClick.AddListener(this, &TypewriterNextBtn::OnClick);
    }
}

void TypewriterNextBtn::OnDisable() {
    if (_button) {
        _button->onClick.Remove(this, &TypewriterNextBtn::OnClick);
    }
}

void TypewriterNextBtn::OnClick() {
    // Plays before the typewriter is looked up, so a click is heard even when no page can turn.
    if (_buttonSFX && _audioPlayer) {
        _audioPlayer->PlayClipFX(_buttonSFX.Get(), false);
    }
    TypewriterEnigma* typewriter = TypewriterEnigma::Instance();
    if (typewriter == nullptr) {
        engine::Debug::LogWarning("[TypewriterNextBtn] No typewriter to turn the page of.", this);
        return;
    }
    // Hide and Show ignore a null entity, so either page may be left unset.
    typewriter->Hide(_toDisable.Get());
    typewriter->Show(_toEnable.Get());
}
