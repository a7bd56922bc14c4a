/*
 * Runs two intros that differ in their ending. Both keep the card player disabled during the
 * splash, then ShowCards hides the image and enables the player, whose AllCardsPlayed event leads
 * on to the game. The Orlith screen waits once more before loading, while the Haunted one loads
 * directly. Each subscribes in OnEnable and unsubscribes in OnDisable, and both reach the scenes
 * manager through Loader, which logs an error when there is none.
 */
#include "game/ui/IntroScreen.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"
#include "game/core/ScenesManager.h"

namespace {

// The splash goes, the card player comes and plays its cards from the first.
void ShowCards(engine::Image* splashscreen, CardPlayer* cardPlayer) {
    if (splashscreen != nullptr) {
        splashscreen->entity().SetActive(false);
    }
    if (cardPlayer != nullptr) {
        cardPlayer->SetEnabled(true);
    }
}

// Returns nullptr after logging, so callers test the result before loading. The word in `what`
// goes into the message, and `context` is the screen the error is logged for.
ScenesManager* Loader(const char* what, const engine::Object* context) {
    ScenesManager* scenes = ScenesManager::Instance();
    if (scenes == nullptr) {
        engine::Debug::LogError(std::string("<color=cyan>[IntroScreen]</color> No scenes manager: the ") +
                                    what + " game cannot be loaded.",
                                context);
    }
    return scenes;
}

}  // namespace

bool IntroScreen::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<IntroScreen> messages{
        {"StartSubRoutine", &IntroScreen::StartSubRoutine},
        {"OnAllIntroCardsPlayed", &IntroScreen::OnAllIntroCardsPlayed},
        {"OnSkipButtonClicked", &IntroScreen::OnSkipButtonClicked},
        {"LoadOrlithGame", &IntroScreen::LoadOrlithGame},
    };
    // Names missing from the table fall through to Behaviour.
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void IntroScreen::Awake() {
    if (_cardPlayer) {
        // Disabled in Awake, before Start begins the splash wait; ShowCards enables it again.
        _cardPlayer->SetEnabled(false);
    }
}

void IntroScreen::OnEnable() {
    if (_cardPlayer) {
        // Paired with the removal in OnDisable, so a screen switched off and on again is not
        // subscribed twice and its last wait is not started twice.
        _cardPlayer->AllCardsPlayed.Add(this, &IntroScreen::OnAllIntroCardsPlayed);
    }
}

void IntroScreen::OnDisable() {
    if (_cardPlayer) {
        _cardPlayer->AllCardsPlayed.Remove(this, &IntroScreen::OnAllIntroCardsPlayed);
    }
}

void IntroScreen::Start() {
    StartRoutine(SplashRoutine());
}

engine::Routine IntroScreen::SplashRoutine() {
    co_await engine::WaitForSeconds(_splashscreenDisplayTime);
    StartSubRoutine();
}

void IntroScreen::StartSubRoutine() {
    ShowCards(_splashscreen.Get(), _cardPlayer.Get());
}

void IntroScreen::OnAllIntroCardsPlayed() {
    // The event only starts a wait, 3 seconds by default, which keeps the last card visible before
    // the game loads.
    StartRoutine(WaitAndStart(static_cast<float>(_lastCardTime)));
}

engine::Routine IntroScreen::WaitAndStart(float time) {
    co_await engine::WaitForSeconds(time);
    LoadOrlithGame();
}

void IntroScreen::OnSkipButtonClicked() {
    // Skips both the remaining cards and the last wait.
    LoadOrlithGame();
}

void IntroScreen::LoadOrlithGame() {
    if (ScenesManager* scenes = Loader("Orlith", this)) {
        scenes->LoadOrlithGame();
    }
}

bool IntroHauntedScreen::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<IntroHauntedScreen> messages{
        {"StartSubRoutine", &IntroHauntedScreen::StartSubRoutine},
        {"OnAllIntroCardsPlayed", &IntroHauntedScreen::OnAllIntroCardsPlayed},
        {"OnSkipButtonClicked", &IntroHauntedScreen::OnSkipButtonClicked},
        {"LoadHauntedGame", &IntroHauntedScreen::LoadHauntedGame},
    };
    // This class derives from Behaviour, not from IntroScreen, so it needs a table of its own,
    // with "LoadHauntedGame" in place of "LoadOrlithGame".
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void IntroHauntedScreen::Awake() {
    if (_cardPlayer) {
        _cardPlayer->SetEnabled(false);
    }
}

void IntroHauntedScreen::OnEnable() {
    if (_cardPlayer) {
        _cardPlayer->AllCardsPlayed.Add(this, &IntroHauntedScreen::OnAllIntroCardsPlayed);
    }
}

void IntroHauntedScreen::OnDisable() {
    if (_cardPlayer) {
        _cardPlayer->AllCardsPlayed.Remove(this, &IntroHauntedScreen::OnAllIntroCardsPlayed);
    }
}

void IntroHauntedScreen::Start() {
    StartRoutine(SplashRoutine());
}

engine::Routine IntroHauntedScreen::SplashRoutine() {
    // The default here is 1 second, against 3 in the Orlith intro.
    co_await engine::WaitForSeconds(_splashscreenDisplayTime);
    StartSubRoutine();
}

void IntroHauntedScreen::StartSubRoutine() {
    ShowCards(_splashscreen.Get(), _cardPlayer.Get());
}

void IntroHauntedScreen::OnAllIntroCardsPlayed() {
    // No wait follows the last card, so the end of the cards and the skip button do the same
    // thing.
    LoadHauntedGame();
}

void IntroHauntedScreen::OnSkipButtonClicked() {
    LoadHauntedGame();
}

void IntroHauntedScreen::LoadHauntedGame() {
    if (ScenesManager* scenes = Loader("Haunted", this)) {
        scenes->LoadHauntedMansion();
    }
}
