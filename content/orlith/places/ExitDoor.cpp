// "Orlith - ExitDoor": the front door with six letter hollows, E S C A P E; the letters held light
// them when the door's view opens, and all six open it.

#include "content/builders/Interactions.h"
#include "content/builders/PlaceScene.h"
#include "content/builders/PuzzleView.h"
#include "content/builders/Ui.h"
#include "content/media/MediaLibrary.h"
#include "content/orlith/places/OrlithPlaces.h"
#include "content/orlith/places/PlaceKit.h"
#include "game/enigmas/LetterSlot.h"
#include "game/enigmas/OrlithExitDoorEnigma.h"

namespace lumora::content::orlith {

namespace {

// Makes one hollow per letter, from left to right in the order of the word, and hands each slot to
// the puzzle in that same order.
void BuildDoorView() {
    auto built = BuildPuzzleView<OrlithExitDoorEnigma>({.puzzle = "OrlithExitDoorEnigma",
                                                        .sceneName = "Orlith - ExitDoor",
                                                        .closeButton = "OrlithExitDoorCloseButton"});
    OrlithExitDoorEnigma& door = *built.puzzle;
    // The prefixes tie a slot to its letter through a shared ending: LetterSlotC goes with
    // LetterC, and LetterSlotE2 with LetterE2. The names made in the loop below must keep to this
    // pattern.
    door._lettersPrefix = "Letter";
    door._slotsPrefix = "LetterSlot";
    // Six hollows at steps of 150 run from -375 to 375, so the row is centred. Each is 140 wide,
    // which leaves gaps of 10.
    float x = -375;
    // The last E is called E2 because two slots with the same name could not be told apart.
    for (const char* letter : {"E", "S", "C", "A", "P", "E2"}) {
        const std::string name = std::string("LetterSlot") + letter;
        engine::Image& hollow = MakeImage(name, *built.view, {1, 1, 1, 0.3f});
        hollow.sprite = &Picture(std::string("spr_item_Letter") + letter, 140, 140, {0.85f, 0.8f, 0.65f, 1});
        Centred(hollow.entity(), {x, 100}, {140, 140});
        auto& slot = hollow.entity().AddComponent<LetterSlot>();
        slot._image = &hollow;
        door._letterSlots.emplace_back(&slot);
        x += 150;
    }
}

}  // namespace

// The click has no condition, so the view opens whether or not the player holds a letter.
void BuildExitDoor() {
    engine::Entity& content = BuildPlaceContent("ExitDoor", "OrlithExitDoor");
    Touchable(Prop("ExitDoor", &content, "place_orlith_exit_door", {0, 0, 0}, {0.12f, 0.22f},
                   {0.28f, 0.18f, 0.1f, 1}),
              &MakeInteraction("ExitDoor click", {{{}, OpenView("OrlithExitDoorEnigma")}}), nullptr,
              {0.12f, 0.22f, 0.02f});
    BuildDoorView();
}

}  // namespace lumora::content::orlith
