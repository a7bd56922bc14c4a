/*
 * Runs the two endings, each a chain of timed steps that finishes in LoadMainMenu. In the base
 * screen, Start waits out the splash, StartSubRoutine enables the card player, and its
 * AllCardsPlayed event starts the last wait. The derived screen replaces Awake and Start, so its
 * chain begins with typing the end text and goes on from the writer's OnFinish event. Several
 * steps can also be called by name through ReceiveMessage.
 */
#include "game/ui/EpilogueScreen.h"

#include "engine/core/Entity.h"
#include "engine/log/Debug.h"
#include "game/core/GameManager.h"

bool EpilogueScreen::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<EpilogueScreen> messages{
        {"StartSubRoutine", &EpilogueScreen::StartSubRoutine},
        {"OnAllIntroCardsPlayed", &EpilogueScreen::OnAllIntroCardsPlayed},
        {"OnSkipButtonClicked", &EpilogueScreen::OnSkipButtonClicked},
        {"LoadMainMenu", &EpilogueScreen::LoadMainMenu},
    };
    return messages.Dispatch(*this, message, arg) || Behaviour::ReceiveMessage(message, arg);
}

void EpilogueScreen::Awake() {
    // The player stays disabled until StartSubRoutine, so that the cards do not run behind the
    // splash.
    if (_cardPlayer) {
        _cardPlayer->SetEnabled(false);
    }
}

void EpilogueScreen::OnEnable() {
    if (_cardPlayer) {
        _cardPlayer->AllCardsPlayed.Add(this, &EpilogueScreen::OnAllIntroCardsPlayed);
    }
}

void EpilogueScreen::OnDisable() {
    if (_cardPlayer) {
        _cardPlayer->AllCardsPlayed.Remove(this, &EpilogueScreen::OnAllIntroCardsPlayed);
    }
}

void EpilogueScreen::Start() {
    StartRoutine(SplashRoutine());
}

engine::Routine EpilogueScreen::SplashRoutine() {
    co_await engine::WaitForSeconds(_splashscreenDisplayTime);
    StartSubRoutine();
}

void EpilogueScreen::StartSubRoutine() {
    if (_splashscreen) {
        _splashscreen->entity().SetActive(false);
    }
    if (_cardPlayer) {
        _cardPlayer->SetEnabled(true);
    }
}

void EpilogueScreen::OnAllIntroCardsPlayed() {
    StartRoutine(WaitAndStart(static_cast<float>(_lastCardTime)));
}

engine::Routine EpilogueScreen::WaitAndStart(float time) {
    co_await engine::WaitForSeconds(time);
    LoadMainMenu();
}

void EpilogueScreen::OnSkipButtonClicked() {
    LoadMainMenu();
}

void EpilogueScreen::LoadMainMenu() {
    if (GameManager* game = GameManager::Instance()) {
        game->LoadMainMenu();
    } else {
        engine::Debug::LogError(
            "<color=cyan>[EpilogueScreen]</color> No game manager: the menu cannot be loaded.", this);
    }
}

bool HauntedEpilogueScreen::ReceiveMessage(std::string_view message, const engine::MessageArg& arg) {
    static const engine::MessageTable<HauntedEpilogueScreen> messages{
        {"Writer_OnFinish", &HauntedEpilogueScreen::Writer_OnFinish},
    };
    // Names not found here go on to the base table, so "LoadMainMenu" or "OnSkipButtonClicked"
    // still reach this screen.
    return messages.Dispatch(*this, message, arg) || EpilogueScreen::ReceiveMessage(message, arg);
}

void HauntedEpilogueScreen::Awake() {
    LocalizationTextHandler* handler = _localizationTextHandler.Get();
    if (handler == nullptr) {
        engine::Debug::LogWarning(
            "<color=cyan>[HauntedEpilogueScreen]</color> No end text handler: nothing to type.", this);
        return;
    }
    // A handler that has not woken yet has not chosen: it chooses now, so the ending is typed
    // whatever the order of the scene.
    if (handler->ActualText() == nullptr) {
        handler->SetupEndText();
    }
    StartTyping(handler->ActualText());
}

// Deliberately empty: the inherited Start would run the splash routine alongside the typing and
// hide the splash image when it ended.
void HauntedEpilogueScreen::Start() {}

void HauntedEpilogueScreen::StartTyping(engine::Text* text) {
    TextWriter* writer = _writer.Get();
    if (writer == nullptr || text == nullptr) {
        engine::Debug::LogWarning(
            "<color=cyan>[HauntedEpilogueScreen]</color> No text writer or no end text: nothing to type.",
            this);
        return;
    }
    writer->AddWriter(text, text->text);
    writer->OnFinish.Add(this, &HauntedEpilogueScreen::Writer_OnFinish);
}

void HauntedEpilogueScreen::Writer_OnFinish() {
    if (_writer) {
        // Unsubscribing first means that a later finish of the same writer does not start a second
        // wait.
        _writer->OnFinish.Remove(this, &HauntedEpilogueScreen::Writer_OnFinish);
    }
    StartRoutine(DisplayCoroutine());
}

engine::Routine HauntedEpilogueScreen::DisplayCoroutine() {
    // The splash time serves here as the time the finished text stays readable, 3 seconds unless
    // it was changed.
    co_await engine::WaitForSeconds(_splashscreenDisplayTime);
    LoadMainMenu();
}
