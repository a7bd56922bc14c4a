// "Haunted - JewelryBox": four jewels go back into their hollows, in the order the candle wax
// tells; the open box gives the ring.

#include "content/builders/Interactions.h"
#include "content/builders/PlaceScene.h"
#include "content/builders/PuzzleView.h"
#include "content/builders/Ui.h"
#include "content/haunted/places/HauntedPlaces.h"
#include "content/haunted/places/PlaceKit.h"
#include "content/items/GameItems.h"
#include "content/media/MediaLibrary.h"
#include "game/enigmas/JewelryBoxEnigma.h"

namespace lumora::content::haunted {

void BuildJewelryBox() {
    engine::Entity& content = BuildPlaceContent("JewelryBox", "HauntedJewelryBox");
    engine::Entity& box = Prop("JewelryBox", &content, "place_haunted_jewelrybox", {0, 0, 0}, {0.16f, 0.1f},
                               {0.4f, 0.25f, 0.3f, 1});
    Touchable(box, &MakeInteraction("JewelryBox click", {{{}, OpenView("JewelryBoxEnigma")}}), nullptr,
              {0.16f, 0.1f, 0.02f});

    auto built = BuildPuzzleView<Tarvix::Lumora::JewelryBoxEnigma>({.puzzle = "JewelryBoxEnigma",
                                                                    .sceneName = "Haunted - JewelryBox",
                                                                    .closeButton = "JewelryBoxCloseButton"});
    Tarvix::Lumora::JewelryBoxEnigma& puzzle = *built.puzzle;
    puzzle.reward = &GameItem("Ring");
    puzzle._checkSolution = &Sound("sfx_box_check");
    puzzle._solution = &Sound("sfx_box_open");
    puzzle._failed = &Sound("sfx_box_reset");
    Centred(MakeLocalizedLabel("JewelryBoxInstruction", *built.view, "JewelryBoxInstruction").entity(),
            {0, 550}, {900, 120});
    // Jewel1 pearl, Jewel2 ruby, Jewel3 emerald, Jewel4 sapphire; the wax drips, from the left, are
    // emerald, pearl, sapphire, ruby.
    const TokenBoard board = BuildTokenBoard(
        *built.view,
        {.panel = "JewelPanel",
         .tray = "JewelTray",
         .slotPrefix = "JewelSlot",
         .tokenPrefix = "Jewel",
         .expected = {3, 1, 4, 2},
         .pictures = {"spr_jewel_pearl", "spr_jewel_ruby", "spr_jewel_emerald", "spr_jewel_sapphire"}});
    for (auto* slot : board.slots) {
        puzzle._tokenSlots.emplace_back(slot);
    }
    for (auto* token : board.tokens) {
        puzzle._tokens.emplace_back(token);
    }
}

}  // namespace lumora::content::haunted
