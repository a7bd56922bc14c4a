// "Haunted - Book": the diary. Its view lives in the main scene's interface, beside the inventory,
// so that the torn page can be dropped into it.

#include "content/builders/Interactions.h"
#include "content/builders/PlaceScene.h"
#include "content/haunted/places/HauntedPlaces.h"
#include "content/haunted/places/PlaceKit.h"

namespace lumora::content::haunted {

void BuildBook() {
    engine::Entity& content = BuildPlaceContent("Book", "HauntedBook");
    engine::Entity& diary =
        Prop("Diary", &content, "place_haunted_diary", {0, 0, 0}, {0.14f, 0.18f}, {0.35f, 0.12f, 0.12f, 1});
    // Always: the diary can be reread.
    Touchable(diary, &MakeInteraction("Diary click", {{{}, OpenView("BookEnigma")}}), nullptr,
              {0.14f, 0.18f, 0.02f});
}

}  // namespace lumora::content::haunted
