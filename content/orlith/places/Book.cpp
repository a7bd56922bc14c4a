// "Orlith - Book": Elizabeth's diary; touching it opens its pages, whose view lives in the main
// scene's interface so that the torn page can be dropped on it from the inventory.

#include "content/builders/Interactions.h"
#include "content/builders/PlaceScene.h"
#include "content/orlith/places/OrlithPlaces.h"
#include "content/orlith/places/PlaceKit.h"

namespace lumora::content::orlith {

void BuildBook() {
    engine::Entity& content = BuildPlaceContent("Book", "OrlithBook");
    Touchable(
        Prop("Diary", &content, "place_orlith_diary", {0, 0, 0}, {0.12f, 0.09f}, {0.4f, 0.1f, 0.12f, 1}),
        &MakeInteraction("Diary click", {{{}, OpenView("BookEnigma")}}), nullptr, {0.12f, 0.09f, 0.02f});
}

}  // namespace lumora::content::orlith
