#pragma once
// The tutorial's rock-paper-scissors puzzle: the player answers the hand's three moves in order,
// each with the move that beats it. Three winning answers hand out the reward and end the tutorial
// state waiting for it once the reward is taken; anything else plays the failure and starts over.

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioPlayer.h"
#include "game/enigmas/HauntedEnigma.h"
#include "game/gameplay/State.h"
#include "game/tutorial/RockPaperScissorsMoves.h"

class TutorialHandAnimationsController;

class HandTutorialEnigma : public Tarvix::Lumora::HauntedEnigma {
  public:
    engine::Ref<engine::Button> btnRock;
    engine::Ref<engine::Button> btnPaper;
    engine::Ref<engine::Button> btnScissors;
    // The view's leave button.
    engine::Ref<engine::Button> quitButton;
    // One image per answer.
    std::vector<engine::Ref<engine::Image>> movesSlot;
    engine::Ref<engine::Sprite> rockSprite;
    engine::Ref<engine::Sprite> paperSprite;
    engine::Ref<engine::Sprite> scissorsSprite;
    engine::Ref<engine::AudioClip> _solution;
    engine::Ref<engine::AudioClip> _wrong;
    // Entries 0, 1 and 2 are played.
    std::vector<engine::Ref<engine::AudioClip>> _greatSounds;
    std::string _firstTrigger = "FirstChoose";
    std::string _secondTrigger = "SecondChoose";
    std::string _thirdTrigger = "ThirdChoose";
    std::string _goodTrigger = "Good";
    std::string _wrongTrigger = "Wrong";
    // The label of the tutorial state that ends when the reward is taken; −1: none.
    int label = -1;
    engine::Ref<TutorialHandAnimationsController> _controller;

    // The sequence to beat and the answers so far.
    std::vector<RockPaperScissorsMoves> handMoves;
    std::vector<RockPaperScissorsMoves> playerMoves;

    void BtnRock_OnClick();
    void BtnPaper_OnClick();
    void BtnScissors_OnClick();
    void ShifumiBtnClicked();
    void CheckMoves();
    void SetHandMoves(const std::vector<RockPaperScissorsMoves>& moves);

    void PlayWrongSound();
    void PlayGreat1Sound();
    void PlayGreat2Sound();
    void PlayGreat3Sound();
    void ResetMoves();
    void EnableQuitButton();
    void DisableQuitButton();
    void UnregisterItemCollectEvent();

    void Resolve() override;

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Awake() override;

  private:
    void Answer(RockPaperScissorsMoves move);
    engine::Sprite* SpriteOf(RockPaperScissorsMoves move) const;
    void PlayOnce(engine::AudioClip* clip);
    engine::Routine FinishEnigmaCoroutine(bool isGood);

    engine::Ref<engine::Animator> _animator;
    engine::Ref<Tarvix::Lumora::Audio::AudioPlayer> _player;
    engine::Ref<State> _enigmaState;
    engine::ListenerId _endStateListener = 0;
    engine::ListenerId _unregisterListener = 0;
};
