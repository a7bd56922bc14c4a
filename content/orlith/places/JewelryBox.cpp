// "Orlith - JewelryBox": the jewel box; its four jewels put back in the hollows the jeweller's
// catalogue shows (I ruby, II sapphire, III pearl, IV emerald) open it on the ring.

#include "content/builders/Interactions.h"
#include "content/builders/PlaceScene.h"
#include "content/builders/PuzzleView.h"
#include "content/items/GameItems.h"
#include "content/media/MediaLibrary.h"
#include "content/orlith/places/OrlithPlaces.h"
#include "content/orlith/places/PlaceKit.h"
#include "game/enigmas/JewelryBoxEnigma.h"

namespace lumora::content::orlith {

namespace {

using Tarvix::Lumora::JewelryBoxEnigma;

void BuildJewelsView() {
    auto built = BuildPuzzleView<JewelryBoxEnigma>({.puzzle = "JewelryBoxEnigma",
                                                    .sceneName = "Orlith - JewelryBox",
                                                    .closeButton = "JewelryBoxCloseButton"});
    JewelryBoxEnigma& box = *built.puzzle;
    box.reward = &GameItem("Ring");
    box._checkSolution = &Sound("sfx_box_check");
    box._solution = &Sound("sfx_box_open");
    box._failed = &Sound("sfx_box_reset");
    Caption("JewelryBoxInstruction", *built.view, "JewelryBoxInstruction", {0, 550});
    // Jewel1 pearl, Jewel2 ruby, Jewel3 emerald, Jewel4 sapphire.
    const TokenBoard board = BuildTokenBoard(
        *built.view,
        {.panel = "JewelPanel",
         .tray = "JewelTray",
         .slotPrefix = "JewelSlot",
         .tokenPrefix = "Jewel",
         .expected = {2, 4, 1, 3},
         .pictures = {"spr_jewel_pearl", "spr_jewel_ruby", "spr_jewel_emerald", "spr_jewel_sapphire"}});
    box._tokenSlots.assign(board.slots.begin(), board.slots.end());
    box._tokens.assign(board.tokens.begin(), board.tokens.end());
}

}  // namespace

void BuildJewelryBox() {
    engine::Entity& content = BuildPlaceContent("JewelryBox", "OrlithJewelryBox");
    Touchable(Prop("JewelryBox", &content, "place_orlith_jewelry_box", {0, 0, 0}, {0.12f, 0.08f},
                   {0.5f, 0.2f, 0.3f, 1}),
              &MakeInteraction("JewelryBox click", {{{}, OpenView("JewelryBoxEnigma")}}), nullptr,
              {0.12f, 0.08f, 0.02f});
    BuildJewelsView();
}

}  // namespace lumora::content::orlith
