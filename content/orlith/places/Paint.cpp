// "Orlith - Paint": Elizabeth's portrait; its frame is locked by her three initials, which she
// says at the fireplace and the nameplate shows, and opening it gives the old key.

#include "content/builders/Interactions.h"
#include "content/builders/PlaceScene.h"
#include "content/builders/PuzzleView.h"
#include "content/builders/Ui.h"
#include "content/items/GameItems.h"
#include "content/media/MediaLibrary.h"
#include "content/orlith/places/OrlithPlaces.h"
#include "content/orlith/places/PlaceKit.h"
#include "game/enigmas/PaintEnigma.h"

namespace lumora::content::orlith {

namespace {

using Tarvix::Lumora::PaintEnigma;

// Builds the three-letter lock. Each button is tied to its own field and its own press method of
// the puzzle through the table below, so a single loop can make them all.
void BuildLockView() {
    auto built = BuildPuzzleView<PaintEnigma>(
        {.puzzle = "PaintEnigma", .sceneName = "Orlith - Paint", .closeButton = "PaintCloseButton"});
    PaintEnigma& lock = *built.puzzle;
    engine::Entity& view = *built.view;
    lock.reward = &GameItem("OldKey");
    lock._solution = "ELV";
    lock._buttonSound = &Sound("sfx_lock_click");
    lock._solutionSound = &Sound("sfx_reward");
    lock._greenLedSprite = &Picture("spr_led_green", 64, 64, {0.2f, 0.9f, 0.3f, 1});

    Caption("PaintInstruction", view, "PaintEnigmaInstruction", {0, 500});

    // Pointers to members let a row name the field to fill and the method to call without a
    // separate block of code for each button.
    struct Wheel {
        const char* name;
        const char* letter;
        engine::Ref<engine::Button> PaintEnigma::*slot;
        void (PaintEnigma::*press)();
    };
    const Wheel wheels[] = {
        {"PaintButtonOne", "D", &PaintEnigma::_buttonOne, &PaintEnigma::OnButtonOne},
        {"PaintButtonTwo", "I", &PaintEnigma::_buttonTwo, &PaintEnigma::OnButtonTwo},
        {"PaintButtonThree", "S", &PaintEnigma::_buttonThree, &PaintEnigma::OnButtonThree}};
    // The buttons stand at -220, 0 and 220. With a width of 180 they leave gaps of 40.
    float x = -220;
    for (const Wheel& wheel : wheels) {
        engine::Button& button = MakeButton(wheel.name, view, {x, 100}, {180, 220});
        MakePlainLabel(std::string(wheel.name) + "Letter", button.entity(), wheel.letter, 96);
        button.onClick.AddPersistentListener(&lock, wheel.press);
        // Writes to the field named by the row, so the second wheel fills _buttonTwo. The field
        // and the press method in a row must belong to the same wheel, or a press would act on
        // another button's letter.
        lock.*wheel.slot = &button;
        x += 220;
    }

    engine::Image& led = MakeImage("PaintLed", view, {0.5f, 0.1f, 0.1f, 1});
    Centred(led.entity(), {0, 330}, {64, 64});
    lock._solvedIndicator = &led;
    lock._goodAnswer = &Caption("PaintGood", view, "PaintGoodAnswer", {0, -180}, false);
    // Both answers use the same position and start hidden, so they must not be shown together.
    lock._badAnswer = &Caption("PaintBad", view, "PaintBadAnswer", {0, -180}, false);
}

}  // namespace

// The content is named Portrait, but its label is OrlithPaint, and the label is what the marker's
// bridge searches for. Renaming the entity does no harm to that search, while changing the label
// would break it.
void BuildPaint() {
    engine::Entity& content = BuildPlaceContent("Portrait", "OrlithPaint");
    engine::Entity& portrait = Prop("Portrait", &content, "place_orlith_portrait", {0, 0, 0}, {0.14f, 0.2f},
                                    {0.32f, 0.2f, 0.24f, 1});
    // Once PaintEnigmaSolved is set, the lock cannot be opened again and a touch gives the text
    // instead.
    Touchable(
        portrait,
        &MakeInteraction("Portrait click", {{{FC(Flag::PaintEnigmaSolved, false)}, OpenView("PaintEnigma")}},
                         {Text("Orlith - Paint")}),
        nullptr, {0.14f, 0.2f, 0.02f});
    BuildLockView();
}

}  // namespace lumora::content::orlith
