/*
 * Joins the fixed table of places with the names in a target collection to give the printable set.
 * GameCards first rejects markers outside the table, then walks the ids in order, taking place and
 * picture from PlaceOfMarker and the marker's name from the collection. It returns either a full
 * set or nothing.
 */
#include "frontend/markers/PrintableCard.h"

#include <array>

#include "frontend/camera/TagCode.h"

namespace lumora::frontend {

namespace {

// The row's position in the table is its marker number, so rows must not be reordered. An absent
// picture is an empty string, not null, because both fields are assigned to std::string.
struct Place {
    const char* name;
    const char* picture;
};

// The places as the printed cards name them, by marker number.
constexpr std::array<Place, TagCode::kIds> kPlaces = {{
    {"Tutorial", "tut_hand"},
    {"Nightstand", "place_haunted_nightstand"},
    {"Portrait", "place_haunted_portrait"},
    {"Fireplace", "place_haunted_fireplace"},
    {"Mirror", "place_haunted_mirror"},
    {"Clock", "place_haunted_clock"},
    {"Books", "place_haunted_books"},
    {"Brick wall", ""},
    {"Door", ""},
    {"Candlestick", "place_haunted_candlestick"},
    {"Jewellery box", "place_haunted_jewelrybox"},
    {"Telephone", "place_haunted_phone"},
    {"Trapdoor", "place_haunted_trapdoor"},
    {"Diary", "place_haunted_diary"},
    {"Typewriter", "place_haunted_typewriter"},
    {"Sink", "place_haunted_sink"},
    {"Hand", "place_haunted_hand"},
}};

}  // namespace

// The id is kept even when it is out of range; only the names stay empty then.
PrintableCard PlaceOfMarker(int id) {
    PrintableCard card;
    card.id = id;
    if (id >= 0 && id < TagCode::kIds) {
        const Place& place = kPlaces[static_cast<std::size_t>(id)];
        card.place = place.name;
        card.picture = place.picture;
    }
    return card;
}

std::vector<PrintableCard> GameCards(const engine::ar::TargetCollection& targets, std::string& error) {
    std::vector<PrintableCard> cards;
    for (const engine::ar::TargetCollection::Target& target : targets.targets()) {
        // This pass finds markers beyond the set, which the loop over the ids below would never
        // ask for.
        if (target.id < 0 || target.id >= TagCode::kIds) {
            error = "the target " + target.name + " has marker " + std::to_string(target.id) +
                    ", outside the game set's 0 to " + std::to_string(TagCode::kIds - 1);
            return {};
        }
    }
    for (int id = 0; id < TagCode::kIds; ++id) {
        const engine::ar::TargetCollection::Target* target = targets.FindById(id);
        // A gap drops the cards gathered so far. On success `error` is left as the caller passed
        // it, so it should go in empty.
        if (target == nullptr) {
            error = "the target collection names no card for marker " + std::to_string(id);
            return {};
        }
        PrintableCard card = PlaceOfMarker(id);
        card.marker = target->name;
        cards.push_back(std::move(card));
    }
    return cards;
}

}  // namespace lumora::frontend
