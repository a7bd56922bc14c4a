#pragma once
// The cards of the printable game set: for each marker of the target collection, its number, its
// name, the place it brings up and that place's picture (when the game has one).

#include <string>
#include <vector>

#include "engine/ar/TargetCollection.h"

namespace lumora::frontend {

struct PrintableCard {
    int id = 0;
    // The marker's name in the target collection ("Marker00").
    std::string marker;
    // The place as the card names it ("Nightstand").
    std::string place;
    // The place's picture among the game's pictures ("place_haunted_nightstand"); empty for none.
    std::string picture;
};

// The place name and picture of marker `id` (0 to 16); empty names outside the set.
PrintableCard PlaceOfMarker(int id);

// One card per marker of the game set, in marker order, named as `targets` names them. Empty with
// `error` set when the collection does not name every card of the set, or names a marker outside it.
std::vector<PrintableCard> GameCards(const engine::ar::TargetCollection& targets, std::string& error);

}  // namespace lumora::frontend
