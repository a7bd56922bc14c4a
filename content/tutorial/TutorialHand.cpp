/*
 * Builds a hand that plays rock, paper, scissors on its card, and the view where the player
 * answers with the moves it made. The hand and the view are built separately, each with its own
 * animator, and ConnectHandView then joins them, so it has to run last. A click on the hand opens
 * the view, solving it brings the ring, and the ring dropped on the hand ends the tutorial. Much
 * of the wiring goes by name: clips address entities, triggers and events through strings that
 * must agree.
 */
#include "content/tutorial/TutorialHand.h"

#include <iterator>
#include <string>

#include "content/builders/Interactions.h"
#include "content/builders/Look.h"
#include "content/builders/PuzzleView.h"
#include "content/builders/Ui.h"
#include "content/items/GameItems.h"
#include "content/media/MediaLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/AudioPlayer.h"
#include "game/gameplay/catalogue/StateReactions.h"
#include "game/tutorial/HandTutorialEvents.h"

namespace lumora::content {
namespace {

template <class T, class... Args>
T& Once(const std::string& name, Args&&... args) {
    if (T* found = engine::Assets::Find<T>(name)) {
        return *found;
    }
    return engine::Assets::Create<T>(name, std::forward<Args>(args)...);
}

// Creates without looking for an earlier clip of that name. The two animator builders guard
// against repeats by returning their finished controller before they get here.
engine::AnimationClip& Clip(const std::string& name, float length) {
    auto& clip = engine::Assets::Create<engine::AnimationClip>(name);
    clip.length = length;
    return clip;
}

// The hand's looks, one picture each, shown one at a time by the animations.
constexpr const char* kLooks[] = {"LookOpen", "LookRock", "LookPaper", "LookScissors"};

// A clip that shows only `look` for its whole length.
engine::AnimationClip& Showing(const std::string& name, float length, const std::string& look) {
    // Writes the alpha of all four looks, not just the chosen one, so that the previous picture is
    // hidden. For LookRock the values are 0, 1, 0, 0. A name that is not in kLooks would hide the
    // hand altogether.
    auto& clip = Clip(name, length);
    for (const char* each : kLooks) {
        clip.SetCurve(each, engine::AnimatedProperty::Color, 3,
                      engine::AnimationCurve::Constant(0, length, each == look ? 1.0f : 0.0f));
    }
    return clip;
}

// Idle, then Shake (0.8 s, the open hand rocking), the three poses (0.6 s each, each its own look)
// and Success (1.5 s, the open hand swelling), each reached from any state by its trigger; the
// shake and the poses swoosh, the success grabs.
engine::AnimatorController& HandAnimator() {
    if (auto* found = engine::Assets::Find<engine::AnimatorController>("HandAnimator")) {
        return *found;
    }
    auto& controller = engine::Assets::Create<engine::AnimatorController>("HandAnimator");
    // These constants serve twice: as trigger names, and in the last loop as the names of the
    // states to go to. Their values must therefore match the state names added below.
    const char* triggers[] = {HandShifumi::ROCK_TRIGGER,     HandShifumi::PAPER_TRIGGER,
                              HandShifumi::SCISSORS_TRIGGER, HandShifumi::IDLE_TRIGGER,
                              HandShifumi::SUCCESS_TRIGGER,  HandShifumi::SHAKE_TRIGGER};
    for (const char* trigger : triggers) {
        controller.AddTrigger(trigger);
    }
    controller.AddState("Idle", &Showing("HandIdle", 1, "LookOpen"));
    auto& shake = Showing("HandShake", 0.8f, "LookOpen");
    // The empty path means the animated entity itself, here the hand's model, and channel 2 is the
    // turn about z. It swings to 18 degrees and back to -18, and ends at 0 so that the next state
    // starts upright.
    shake.SetCurve("", engine::AnimatedProperty::LocalEulerAngles, 2,
                   engine::AnimationCurve{{0, 0}, {0.2f, 18}, {0.4f, -18}, {0.6f, 18}, {0.8f, 0}});
    controller.AddState("Shake", &shake.AddEvent(0.1f, "PlaySwoosh"));
    // One word gives the names of the state, the clip and the look: Rock makes the state Rock, the
    // clip HandRock and the picture LookRock. A new pose needs an entry in kLooks as well.
    for (const char* pose : {"Rock", "Paper", "Scissors"}) {
        controller.AddState(pose, &Showing(std::string("Hand") + pose, 0.6f, std::string("Look") + pose)
                                       .AddEvent(0.05f, "PlaySwoosh"));
    }
    auto& success = Showing("HandSuccess", 1.5f, "LookOpen");
    // One curve for x, y and z keeps the proportions. It peaks at 1.25 after 0.5 s, the moment of
    // the grab sound, and is back to 1 at the end.
    const engine::AnimationCurve swell{{0, 1}, {0.5f, 1.25f}, {1.5f, 1}};
    success.SetCurves("", engine::AnimatedProperty::LocalScale, swell, swell, swell);
    controller.AddState("Success", &success.AddEvent(0.5f, "PlayGrab"));
    for (const char* trigger : triggers) {
        // Without the ban on self-transitions, a trigger for the state already playing would start
        // it again from the beginning.
        controller.AddAnyStateTransition(trigger).When(trigger).CanTransitionToSelf(false);
    }
    return controller;
}

// Each answer 0.4 s; "Good" (2 s) cheers three times and resolves; "Wrong" (1.2 s) sounds the
// failure, empties the answers and gives the leave button back.
engine::AnimatorController& HandViewAnimator() {
    if (auto* found = engine::Assets::Find<engine::AnimatorController>("HandViewAnimator")) {
        return *found;
    }
    auto& controller = engine::Assets::Create<engine::AnimatorController>("HandViewAnimator");
    controller.AddState("Waiting");
    // The clips have no curves or events, so these states only take up 0.4 s each.
    for (const char* choose : {"FirstChoose", "SecondChoose", "ThirdChoose"}) {
        controller.AddTrigger(choose);
        controller.AddState(choose, &Clip(choose, 0.4f));
        controller.AddAnyStateTransition(choose).When(choose).CanTransitionToSelf(false);
    }
    // Unlike the answers these are bools, which stay set until something clears them. The ban on
    // self-transitions keeps a value that is still true from restarting its state over and over,
    // which would hold back the late events, Resolve among them.
    controller.AddBool("Good");
    controller.AddBool("Wrong");
    auto& good = Clip("Good", 2.0f);
    good.AddEvent(0.2f, "PlayGreat1Sound")
        .AddEvent(0.7f, "PlayGreat2Sound")
        .AddEvent(1.2f, "PlayGreat3Sound")
        .AddEvent(2.0f, "Resolve");
    controller.AddState("Good", &good);
    controller.AddAnyStateTransition("Good").When("Good").CanTransitionToSelf(false);
    auto& wrong = Clip("Wrong", 1.2f);
    // The answers are emptied at 1.1 s and the leave button returns at 1.2 s, in that order, so
    // the view cannot be left by it with the wrong answers still in place.
    wrong.AddEvent(0.1f, "PlayWrongSound").AddEvent(1.1f, "ResetMoves").AddEvent(1.2f, "EnableQuitButton");
    controller.AddState("Wrong", &wrong);
    controller.AddAnyStateTransition("Wrong").When("Wrong").CanTransitionToSelf(false);
    return controller;
}

// Inside the 300 by 300 button the picture spans -70 to 130 in height and the caption -145 to -75,
// so they do not overlap. The button is styled and placed again after it is made, and the At call
// has the final say on its position.
engine::Button& AnswerButton(const std::string& name, engine::Entity& view, float x, const std::string& key,
                             engine::Sprite& picture) {
    engine::Button& button = look::Style(MakeButton(name, view, {x, -330}, {300, 300}), look::kButton);
    look::At(button.entity(), {x, -330}, {300, 300});
    engine::Image& image = MakeImage(name + "Picture", button.entity(), engine::Color::White(), false);
    image.sprite = &picture;
    image.preserveAspect = true;
    look::At(image.entity(), {0, 30}, {200, 200});
    engine::Text& caption =
        look::Fit(MakeLocalizedLabel(name + "Text", button.entity(), key, 44), look::kCandle);
    look::At(caption.entity(), {0, -110}, {280, 70});
    return button;
}

}  // namespace

// The root carries the game logic and the servo sound, the model below it the animator with its
// sounds and events. The shake and the swell thus move the model and leave the root still. The
// result is not complete until ConnectHandView sets the enigma.
TutorialHand BuildTutorialHand(engine::Entity& content) {
    TutorialHand hand;
    engine::Entity& root = engine::Entity::Create("Hand", &content);
    root.tag = "Hand";
    auto& whirr = root.AddComponent<engine::AudioSource>();
    whirr.clip = &Sound("sfx_servo");
    whirr.playOnAwake = false;
    hand.shifumi = &root.AddComponent<HandShifumi>();

    engine::Entity& model = engine::Entity::Create("HandModel", &root);
    hand.model = &model;
    // A hair in front of the card, towards the camera, as wide as the card's code.
    model.transform().SetLocalPosition({0, 0, -0.002f});
    const char* pictures[] = {"tut_hand", "tut_hand_rock", "tut_hand_paper", "tut_hand_scissors"};
    for (std::size_t i = 0; i < std::size(kLooks); ++i) {
        engine::Sprite& picture = Picture(pictures[i], 256, 256, {0.62f, 0.5f, 0.36f, 1});
        // Scales the picture to its size in the world: 256 / 0.08 is 3200 pixels to a unit, so 256
        // pixels come out 0.08 wide.
        picture.pixelsPerUnit = 256 / 0.08f;
        // The entities take their names from kLooks, which is how the curves made in Showing find
        // them. The pictures array must keep the same order.
        auto& look = engine::Entity::Create(kLooks[i], &model).AddComponent<engine::SpriteRenderer>();
        look.sprite = &picture;
        // Only the open hand is visible at first, the same look as in Idle.
        look.color.a = i == 0 ? 1.0f : 0.0f;
    }
    model.AddComponent<engine::Animator>().runtimeAnimatorController = &HandAnimator();
    model.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
    auto& events = model.AddComponent<HandTutorialEvents>();
    events._swooshs = {&Sound("sfx_swoosh")};
    events._grab = &Sound("sfx_grab");
    return hand;
}

// Fills the puzzle with its sprites, slots, buttons and sounds, and puts the animator on the view
// itself. The puzzle is returned so that ConnectHandView can tie it to the hand.
HandTutorialEnigma& BuildHandView() {
    PuzzleViewSettings settings;
    settings.puzzle = "HandTutorialEnigma";
    settings.closeButton = "HandViewQuitButton";
    PuzzleView<HandTutorialEnigma> built = BuildPuzzleView<HandTutorialEnigma>(settings);
    HandTutorialEnigma& puzzle = *built.puzzle;
    engine::Entity& view = *built.view;
    view.AddComponent<engine::Animator>().runtimeAnimatorController = &HandViewAnimator();
    look::Style(*built.closeButton, look::kPanel, look::kParchment, 40);
    // The same button that closes the view, so the EnableQuitButton event of the Wrong clip
    // concerns this one.
    puzzle.quitButton = built.closeButton;

    engine::Text& instruction =
        look::Fit(MakeLocalizedLabel("HandTutorialInstruction", view, "HandTutorialInstruction", 52));
    look::At(instruction.entity(), {0, 480}, {940, 260});

    puzzle.rockSprite = &Picture("tut_rock", 200, 200, {0.55f, 0.52f, 0.5f, 1});
    puzzle.paperSprite = &Picture("tut_paper", 200, 200, {0.92f, 0.9f, 0.82f, 1});
    puzzle.scissorsSprite = &Picture("tut_scissors", 200, 200, {0.7f, 0.72f, 0.78f, 1});
    // Three frames from left to right at x = -300, 0 and 300, with 60 between them. The slots join
    // the puzzle's list in that order.
    for (int i = 0; i < 3; ++i) {
        engine::Entity& frame = engine::Entity::Create("MoveFrame" + std::to_string(i + 1), &view);
        look::At(frame, {-300.0f + 300.0f * static_cast<float>(i), 120}, {240, 240});
        frame.AddComponent<engine::CanvasRenderer>();
        auto& frameImage = frame.AddComponent<engine::Image>();
        frameImage.color = look::kPanel;
        frameImage.raycastTarget = false;
        engine::Image& slot =
            MakeImage("MoveSlot" + std::to_string(i + 1), frame, engine::Color::White(), false);
        slot.preserveAspect = true;
        look::At(slot.entity(), {0, 0}, {200, 200});
        puzzle.movesSlot.emplace_back(&slot);
        // A slot has no picture yet, so it is switched off; left on, it would show as a blank
        // white square.
        slot.entity().SetActive(false);
    }
    // The buttons borrow the puzzle's own sprites through a dereference, so the three sprites must
    // be set before these lines.
    puzzle.btnRock = &AnswerButton("BtnRock", view, -330, "MoveRock", *puzzle.rockSprite);
    puzzle.btnPaper = &AnswerButton("BtnPaper", view, 0, "MovePaper", *puzzle.paperSprite);
    puzzle.btnScissors = &AnswerButton("BtnScissors", view, 330, "MoveScissors", *puzzle.scissorsSprite);

    puzzle._solution = &Sound("sfx_tut_win");
    puzzle._wrong = &Sound("sfx_tut_wrong");
    // Three sounds, matching the three cheers that the Good clip calls one after another.
    puzzle._greatSounds = {&Sound("sfx_great1"), &Sound("sfx_great2"), &Sound("sfx_great3")};
    puzzle.label = 1;
    puzzle.reward = &GameItem("Ring");
    return puzzle;
}

// Needs both the hand and the view already built, since it stores a pointer to the view and makes
// the hand's model touchable.
void ConnectHandView(TutorialHand& hand, HandTutorialEnigma& view) {
    hand.shifumi->tutorialEnigma = &view;
    Tarvix::Lumora::Item& ring = GameItem("Ring");

    auto& next = engine::Assets::Create<Tarvix::Lumora::NextState>("NextState(2)");
    next.label = 2;
    // The two interactions follow each other through TutorialEnigmaSolved: the click opens the
    // view only while it is false, the ring is accepted only once it is true. A click before the
    // hand has made its moves matches no branch.
    Tarvix::Lumora::Interaction& click = MakeInteraction(
        "HandModel click", {Branch{{FC(Flag::HandHasDoneMoves, true), FC(Flag::TutorialEnigmaSolved, false)},
                                   OpenView("HandTutorialEnigma")}});
    Tarvix::Lumora::Interaction& drop = MakeInteraction(
        "HandModel drop", {Branch{{Use(ring), FC(Flag::TutorialEnigmaSolved, true)},
                                  {FS(Flag::TutorialFinished, true), Lost(ring), Trig("Success"),
                                   engine::Ref<Tarvix::Lumora::Reaction>(&next)}}});
    // The touch box is 0.09 wide, slightly more than the picture's 0.08, so a touch just beside
    // the hand still counts.
    Touchable(*hand.model, &click, &drop, {0.09f, 0.09f, 0.02f});
}

}  // namespace lumora::content
