// "Haunted - Paint": the lady's portrait; its frame is locked by four letters, the word she
// whispers in the fire, and opening it gives the letter A.

#include "content/builders/Interactions.h"
#include "content/builders/PlaceScene.h"
#include "content/builders/PuzzleView.h"
#include "content/builders/Ui.h"
#include "content/haunted/places/HauntedPlaces.h"
#include "content/haunted/places/PlaceKit.h"
#include "content/items/GameItems.h"
#include "content/media/MediaLibrary.h"
#include "engine/core/Asset.h"
#include "game/enigmas/HauntedPaintEnigma.h"
#include "game/localisation/LocalizedData.h"

namespace lumora::content::haunted {

namespace {

using Tarvix::Lumora::HauntedPaintEnigma;

// The portrait's word in each language: four capitals, the letters the buttons cycle through.
Tarvix::Lumora::Tools::Localisation::Data::LocalizedStringData& PortraitWord() {
    // Each word needs exactly four letters, one for each button of the lock. Korean, Japanese and
    // Chinese keep the English word because the buttons offer only capitals.
    auto& word = engine::Assets::Create<Tarvix::Lumora::Tools::Localisation::Data::LocalizedStringData>(
        "HauntedPaintSolution");
    word._en = "MOON";
    word._de = "MOND";
    word._fr = "LUNE";
    word._it = "LUNA";
    word._es = "LUNA";
    word._ko = "MOON";
    word._jp = "MOON";
    word._cn = "MOON";
    return word;
}

// Builds the lock's view and fills every field of HauntedPaintEnigma that points to a part of it:
// four letter buttons, the lamp and the two answer texts.
void BuildLockView() {
    auto built = BuildPuzzleView<HauntedPaintEnigma>({.puzzle = "HauntedPaintEnigma",
                                                      .sceneName = "Haunted - Paint",
                                                      .closeButton = "HauntedPaintCloseButton"});
    HauntedPaintEnigma& lock = *built.puzzle;
    engine::Entity& view = *built.view;
    lock.reward = &GameItem("LetterA");
    lock._solution = &PortraitWord();
    lock._buttonSound = &Sound("sfx_lock_click");
    lock._solutionSound = &Sound("sfx_reward");
    lock._greenLedSprite = &Picture("spr_led_green", 64, 64, {0.2f, 0.9f, 0.3f, 1});

    Centred(MakeLocalizedLabel("HauntedPaintInstruction", view, "HauntedPaintInstruction").entity(), {0, 500},
            {900, 120});

    // Three lists read with one index: entry 2 joins "PaintButtonThree", the field _buttonThree
    // and the handler OnButtonThree. A change of order in one list has to be made in all three.
    const char* names[] = {"PaintButtonOne", "PaintButtonTwo", "PaintButtonThree", "PaintButtonFour"};
    engine::Ref<engine::Button>* slots[] = {&lock._buttonOne, &lock._buttonTwo, &lock._buttonThree,
                                            &lock._buttonFour};
    void (HauntedPaintEnigma::*presses[])() = {
        &HauntedPaintEnigma::OnButtonOne, &HauntedPaintEnigma::OnButtonTwo,
        &HauntedPaintEnigma::OnButtonThree, &HauntedPaintEnigma::OnButtonFour};
    for (int i = 0; i < 4; ++i) {
        // The centres fall at x -330, -110, 110 and 330, symmetrical about the middle; with a
        // width of 180 there are 40 units between neighbours.
        engine::Button& button =
            MakeButton(names[i], view, {-330.0f + 220.0f * static_cast<float>(i), 100}, {180, 220});
        // A light letter on the dark button, so that it can be read.
        MakePlainLabel(std::string(names[i]) + "Letter", button.entity(), "A", 96).color = {1.0f, 0.86f,
                                                                                            0.55f, 1};
        // The listener is the lock itself with the handler of this position, so a press reaches
        // the puzzle without the button knowing its index.
        button.onClick.AddPersistentListener(&lock, presses[i]);
        *slots[i] = &button;
    }

    // The lamp starts as a plain dark red image. The lock holds both this image and the green
    // sprite, so it has what it needs to change the lamp.
    engine::Image& led = MakeImage("PaintLed", view, {0.5f, 0.1f, 0.1f, 1});
    Centred(led.entity(), {0, 330}, {64, 64});
    lock._solvedIndicator = &led;
    // The third member of each tuple is the address of a field of the lock, so writing through
    // `slot` fills _goodAnswer on the first pass and _badAnswer on the second, even though the
    // tuple is a copy.
    for (auto [name, key, slot] : {std::tuple{"PaintGood", "PaintGoodAnswer", &lock._goodAnswer},
                                   std::tuple{"PaintBad", "PaintBadAnswer", &lock._badAnswer}}) {
        engine::Text& text = MakeLocalizedLabel(name, view, key);
        Centred(text.entity(), {0, -180}, {900, 120});
        // Both texts occupy the same place, so they start hidden and would be drawn over each
        // other if shown together.
        text.entity().SetActive(false);
        *slot = &text.entity();
    }
}

}  // namespace

// The entities are called "Portrait", but the label given to the root is "HauntedPaint", the one
// the marker's bridge looks for.
void BuildPaint() {
    engine::Entity& content = BuildPlaceContent("Portrait", "HauntedPaint");
    engine::Entity& portrait = Prop("Portrait", &content, "place_haunted_portrait", {0, 0, 0}, {0.14f, 0.2f},
                                    {0.25f, 0.22f, 0.35f, 1});
    // The empty condition list lets every click open the view, which is named by the same string
    // that BuildLockView passes as `puzzle`.
    Touchable(portrait, &MakeInteraction("Portrait click", {{{}, OpenView("HauntedPaintEnigma")}}), nullptr,
              {0.14f, 0.2f, 0.02f});
    BuildLockView();
}

}  // namespace lumora::content::haunted
