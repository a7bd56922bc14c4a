// "Haunted - Books": a pile of books; the clockmaker's manual on top opens on the page that tells
// which gear goes where.

#include "content/builders/Interactions.h"
#include "content/builders/PlaceScene.h"
#include "content/haunted/places/HauntedPlaces.h"
#include "content/haunted/places/PlaceKit.h"

namespace lumora::content::haunted {

void BuildBooks() {
    engine::Entity& content = BuildPlaceContent("Books", "HauntedBooks");
    engine::Entity& pile = Prop("BooksPile", &content, "place_haunted_books", {0, -0.03f, 0}, {0.16f, 0.08f},
                                {0.3f, 0.22f, 0.15f, 1});
    Touchable(
        pile,
        &MakeInteraction("BooksPile click", {{{}, {Toggle("ClockmakerManual"), PlaySound("sfx_page")}}}),
        nullptr, {0.16f, 0.08f, 0.02f});

    engine::Entity& manual = engine::Entity::Create("ClockmakerManual", &content);
    // Gears drawn in the hollows A, B, C: medium, large, small.
    engine::Entity& page = Prop("ManualPage", &manual, "prop_clockmaker_manual", {0, 0.05f, -0.005f},
                                {0.14f, 0.08f}, {0.9f, 0.85f, 0.7f, 1});
    WrittenWord("ManualHint", page, "HauntedBooksHint", {0, 0, -0.005f});
    page.SetActive(false);
}

}  // namespace lumora::content::haunted
