#pragma once
// The intros of the two stories: a splash image for a few seconds, then the story cards, then the
// scenario's game; the skip button goes straight to the game. The Orlith intro leaves its last
// card on screen a moment; the Haunted intro goes on as soon as its last card ends.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "game/cinematics/CardPlayer.h"

class IntroScreen : public engine::Behaviour {
  public:
    // Seconds.
    int _splashscreenDisplayTime = 3;
    int _lastCardTime = 3;
    engine::Ref<CardPlayer> _cardPlayer;
    engine::Ref<engine::Image> _splashscreen;

    void StartSubRoutine();
    void OnAllIntroCardsPlayed();
    [[nodiscard]] engine::Routine WaitAndStart(float time);
    void OnSkipButtonClicked();
    void LoadOrlithGame();

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    engine::Routine SplashRoutine();
};

class IntroHauntedScreen : public engine::Behaviour {
  public:
    // Seconds.
    int _splashscreenDisplayTime = 1;
    engine::Ref<CardPlayer> _cardPlayer;
    engine::Ref<engine::Image> _splashscreen;

    void StartSubRoutine();
    void OnAllIntroCardsPlayed();
    void OnSkipButtonClicked();
    void LoadHauntedGame();

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    engine::Routine SplashRoutine();
};
