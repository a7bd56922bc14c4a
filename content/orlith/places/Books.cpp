// "Orlith - Books": a pile of books; the jeweller's catalogue among them shows the jewel box's four
// hollows with the jewel each one holds.

#include "content/builders/Interactions.h"
#include "content/builders/PlaceScene.h"
#include "content/orlith/places/OrlithPlaces.h"
#include "content/orlith/places/PlaceKit.h"
#include "engine/render/RichTextLabel.h"
#include "game/localisation/LocalizationRichTextID.h"

namespace lumora::content::orlith {

void BuildBooks() {
    engine::Entity& content = BuildPlaceContent("Books", "OrlithBooks");
    engine::Entity& pile = Prop("BooksPile", &content, "place_orlith_books", {0, 0, 0}, {0.16f, 0.12f},
                                {0.35f, 0.18f, 0.15f, 1});
    Touchable(
        pile,
        &MakeInteraction("BooksPile click", {{{}, {Toggle("JewellerCatalogue"), PlaySound("sfx_page")}}}),
        nullptr, {0.16f, 0.12f, 0.02f});

    engine::Entity& catalogue = engine::Entity::Create("JewellerCatalogue", &content);
    // Hollows I to IV: ruby, sapphire, pearl, emerald.
    engine::Entity& page = Prop("CataloguePage", &catalogue, "prop_catalogue_page", {0, 0.1f, -0.02f},
                                {0.14f, 0.1f}, {0.9f, 0.85f, 0.7f, 1});
    engine::Entity& hint = engine::Entity::Create("CatalogueHint", &page);
    hint.transform().SetLocalPosition({0, -0.035f, -0.001f});
    auto& label = hint.AddComponent<engine::RichTextLabel>();
    label.text = "OrlithBooksHint";
    label.fontSize = 24;
    hint.AddComponent<Tarvix::Lumora::Tools::Localisation::LocalizationRichTextID>();
    page.SetActive(false);
}

}  // namespace lumora::content::orlith
