#pragma once
// The epilogues. The Orlith epilogue shows a splash image, plays its cards, leaves the last one on
// screen a moment and returns to the main menu; its skip button returns at once. The Haunted
// epilogue types out the end text chosen for this ending (with the finishing time), waits, and
// returns to the main menu.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cinematics/CardPlayer.h"
#include "game/localisation/LocalizationTextHandler.h"
#include "game/ui/TextWriter.h"

class EpilogueScreen : public engine::Behaviour {
  public:
    // Seconds.
    int _lastCardTime = 3;
    // Absent in the Haunted epilogue.
    engine::Ref<CardPlayer> _cardPlayer;
    engine::Ref<engine::Image> _splashscreen;

    int SplashscreenDisplayTime() const { return _splashscreenDisplayTime; }
    void SetSplashscreenDisplayTime(int seconds) { _splashscreenDisplayTime = seconds; }

    void StartSubRoutine();
    void OnAllIntroCardsPlayed();
    [[nodiscard]] engine::Routine WaitAndStart(float time);
    void OnSkipButtonClicked();
    void LoadMainMenu();

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Seconds.
    int _splashscreenDisplayTime = 3;

  private:
    engine::Routine SplashRoutine();
};

class HauntedEpilogueScreen : public EpilogueScreen {
  public:
    engine::Ref<TextWriter> _writer;
    engine::Ref<LocalizationTextHandler> _localizationTextHandler;

    // Types out the content `text` holds now, into `text`.
    void StartTyping(engine::Text* text);
    void Writer_OnFinish();
    [[nodiscard]] engine::Routine DisplayCoroutine();

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Awake() override;
    void Start() override;
};
