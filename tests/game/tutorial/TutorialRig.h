#pragma once
// What the tutorial tests share: the mechanical hand with its animations (every state entered is
// noted with its game time), the rock-paper-scissors view with its answer animations and their
// events, built as the tutorial scene builds them, and frame-exact timing helpers.

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/testing.h"
#include "engine/ui/ui.h"
#include "game/audio/AudioPlayer.h"
#include "game/tutorial/HandShifumi.h"
#include "game/tutorial/HandTutorialEnigma.h"
#include "game/tutorial/HandTutorialEvents.h"
#include "tests/game/enigmas/EnigmaRig.h"

namespace tutorial_testing {

using Move = RockPaperScissorsMoves;

inline constexpr double kFrame = 1.0 / 64.0;

// The time of the first frame of 1/64 s at or after `t`.
inline double FrameAt(double t) {
    return std::ceil(t * 64.0 - 1e-9) / 64.0;
}

// Every state entered by the animators of a test, with the game time, in order.
struct Entered {
    std::string state;
    double at;
    bool operator==(const Entered&) const = default;
};

inline std::vector<Entered>& Journal() {
    static std::vector<Entered> journal;
    return journal;
}

class StateRecorder : public engine::StateMachineBehaviour {
  public:
    explicit StateRecorder(std::string state) : state_(std::move(state)) {}
    void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) override {
        Journal().push_back({state_, engine::Time::time()});
    }

  private:
    std::string state_;
};

inline engine::AnimationClip& Clip(const std::string& name, float length) {
    auto& clip = engine::Assets::Create<engine::AnimationClip>(name);
    clip.length = length;
    return clip;
}

inline void AddRecordedState(engine::AnimatorController& controller, const std::string& name,
                             engine::AnimationClip* clip) {
    controller.AddState(name, clip).AddStateMachineBehaviour<StateRecorder>(name);
}

// The hand: Idle, then Shake (0.8 s, with a swoosh), the three poses (0.6 s) and Success (1.5 s,
// with a grab), each reached from any state by its trigger; "Idle" brings it back to rest.
inline engine::AnimatorController& HandAnimations() {
    auto& controller = engine::Assets::Create<engine::AnimatorController>("HandAnimator");
    for (const char* trigger : {"Rock", "Paper", "Scissors", "Idle", "Success", "Shake"}) {
        controller.AddTrigger(trigger);
    }
    AddRecordedState(controller, "Idle", nullptr);
    AddRecordedState(controller, "Shake", &Clip("Hand Shake", 0.8f).AddEvent(0.1f, "PlaySwoosh"));
    for (const char* pose : {"Rock", "Paper", "Scissors"}) {
        AddRecordedState(controller, pose, &Clip(std::string("Hand ") + pose, 0.6f));
    }
    AddRecordedState(controller, "Success", &Clip("Hand Success", 1.5f).AddEvent(0.5f, "PlayGrab"));
    for (const char* trigger : {"Rock", "Paper", "Scissors", "Idle", "Success", "Shake"}) {
        controller.AddAnyStateTransition(trigger).When(trigger).CanTransitionToSelf(false);
    }
    return controller;
}

// The view: one 0.4 s animation per answer; "Good" (2 s) plays the three cheers and resolves,
// "Wrong" (1.2 s) plays the failure, resets the answers and gives the leave button back.
inline engine::AnimatorController& HandViewAnimations() {
    auto& controller = engine::Assets::Create<engine::AnimatorController>("HandViewAnimator");
    for (const char* trigger : {"FirstChoose", "SecondChoose", "ThirdChoose"}) {
        controller.AddTrigger(trigger);
    }
    controller.AddBool("Good");
    controller.AddBool("Wrong");
    AddRecordedState(controller, "Waiting", nullptr);
    for (const char* choose : {"FirstChoose", "SecondChoose", "ThirdChoose"}) {
        AddRecordedState(controller, choose, &Clip(choose, 0.4f));
        controller.AddAnyStateTransition(choose).When(choose).CanTransitionToSelf(false);
    }
    auto& good = Clip("Good", 2.0f);
    good.AddEvent(0.2f, "PlayGreat1Sound")
        .AddEvent(0.7f, "PlayGreat2Sound")
        .AddEvent(1.2f, "PlayGreat3Sound");
    good.AddEvent(2.0f, "Resolve");
    AddRecordedState(controller, "Good", &good);
    controller.AddAnyStateTransition("Good").When("Good").CanTransitionToSelf(false);
    auto& wrong = Clip("Wrong", 1.2f);
    wrong.AddEvent(0.1f, "PlayWrongSound").AddEvent(1.1f, "ResetMoves").AddEvent(1.2f, "EnableQuitButton");
    AddRecordedState(controller, "Wrong", &wrong);
    controller.AddAnyStateTransition("Wrong").When("Wrong").CanTransitionToSelf(false);
    return controller;
}

struct Hand {
    HandShifumi* shifumi = nullptr;
    engine::Entity* model = nullptr;
    engine::Animator* animator = nullptr;
    engine::AudioSource* whirr = nullptr;
};

// "Hand" (tagged, with HandShifumi and its whirr) > "HandModel" (the animator and the sounds).
// Built inside the construction that is running; `parent` may be empty.
inline Hand BuildHand(engine::Entity* parent, HandTutorialEnigma* enigma) {
    Hand hand;
    auto& root = engine::Entity::Create("Hand", parent);
    root.tag = "Hand";
    hand.whirr = &root.AddComponent<engine::AudioSource>();
    hand.whirr->clip = &engine::Assets::Create<engine::AudioClip>("Servo Whirr", 0.5f);
    hand.whirr->playOnAwake = false;
    hand.shifumi = &root.AddComponent<HandShifumi>();
    hand.shifumi->tutorialEnigma = enigma;
    hand.model = &engine::Entity::Create("HandModel", &root);
    hand.animator = &hand.model->AddComponent<engine::Animator>();
    hand.animator->runtimeAnimatorController = &HandAnimations();
    hand.model->AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
    auto& events = hand.model->AddComponent<HandTutorialEvents>();
    events._swooshs = {&engine::Assets::Create<engine::AudioClip>("Swoosh", 0.25f)};
    events._grab = &engine::Assets::Create<engine::AudioClip>("Grab", 0.25f);
    return hand;
}

struct HandView {
    HandTutorialEnigma* puzzle = nullptr;
    engine::Button* rock = nullptr;
    engine::Button* paper = nullptr;
    engine::Button* scissors = nullptr;
    engine::Button* quit = nullptr;
    std::vector<engine::Image*> slots;

    engine::Button& ButtonFor(Move move) const {
        return *(move == Move::Rock ? rock : move == Move::Paper ? paper : scissors);
    }
};

inline engine::Button& BuildButton(const std::string& name, engine::Entity& parent, engine::Vector2 at) {
    auto& entity = engine::Entity::Create(name, &parent);
    auto& rect = entity.AddComponent<engine::RectTransform>();
    rect.anchoredPosition = at;
    rect.sizeDelta = {200, 200};
    entity.AddComponent<engine::CanvasRenderer>();
    entity.AddComponent<engine::Image>();
    return entity.AddComponent<engine::Button>();
}

// Fills the view of a HandTutorialEnigma as the tutorial scene does; `rewardName` empty: none.
inline void ConfigureHandView(HandView& view, HandTutorialEnigma& puzzle, const std::string& rewardName,
                              int label) {
    view.puzzle = &puzzle;
    engine::Entity& entity = puzzle.entity();
    entity.AddComponent<engine::Animator>().runtimeAnimatorController = &HandViewAnimations();
    view.rock = &BuildButton("BtnRock", entity, {-300, -600});
    view.paper = &BuildButton("BtnPaper", entity, {0, -600});
    view.scissors = &BuildButton("BtnScissors", entity, {300, -600});
    view.quit = &BuildButton("HandViewQuitButton", entity, {0, 500});
    engine::Ref<HandTutorialEnigma> leave(&puzzle);
    view.quit->onClick.AddPersistentListener([leave] {
        if (HandTutorialEnigma* p = leave.Get()) {
            p->QuitEnigma();
        }
    });
    for (int i = 0; i < 3; ++i) {
        auto& slot = engine::Entity::Create("MoveSlot" + std::to_string(i + 1), &entity);
        slot.AddComponent<engine::RectTransform>().anchoredPosition = {
            -300.0f + 300.0f * static_cast<float>(i), 0};
        view.slots.push_back(&slot.AddComponent<engine::Image>());
        puzzle.movesSlot.emplace_back(view.slots.back());
        slot.SetActive(false);
    }
    puzzle.btnRock = view.rock;
    puzzle.btnPaper = view.paper;
    puzzle.btnScissors = view.scissors;
    puzzle.quitButton = view.quit;
    puzzle.rockSprite = &engine::Assets::Create<engine::Sprite>("Rock Sprite", 64.0f, 64.0f);
    puzzle.paperSprite = &engine::Assets::Create<engine::Sprite>("Paper Sprite", 64.0f, 64.0f);
    puzzle.scissorsSprite = &engine::Assets::Create<engine::Sprite>("Scissors Sprite", 64.0f, 64.0f);
    puzzle._solution = &engine::Assets::Create<engine::AudioClip>("Win", 0.5f);
    puzzle._wrong = &engine::Assets::Create<engine::AudioClip>("Wrong Answer", 0.5f);
    for (int i = 1; i <= 3; ++i) {
        puzzle._greatSounds.emplace_back(
            &engine::Assets::Create<engine::AudioClip>("Great" + std::to_string(i), 0.5f));
    }
    puzzle.label = label;
    if (!rewardName.empty()) {
        puzzle.reward = &enigma_testing::MakeReward(rewardName);
    }
}

// The move that beats `move`.
inline Move Beater(Move move) {
    return move == Move::Rock ? Move::Paper : move == Move::Paper ? Move::Scissors : Move::Rock;
}

}  // namespace tutorial_testing
