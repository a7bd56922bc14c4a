// "Haunted - Sink": black water over a blocked drain. Once the first four letters are found, the
// plunger clears it and the letter P comes up.

#include "content/builders/Interactions.h"
#include "content/builders/PlaceScene.h"
#include "content/haunted/places/HauntedPlaces.h"
#include "content/haunted/places/PlaceKit.h"
#include "content/items/GameItems.h"

namespace lumora::content::haunted {

void BuildSink() {
    engine::Entity& content = BuildPlaceContent("Sink", "HauntedSink");
    engine::Entity& basin =
        Prop("Basin", &content, "place_haunted_sink", {0, 0, 0}, {0.16f, 0.1f}, {0.1f, 0.1f, 0.12f, 1});
    Animate(basin, Sequence("Basin", "Drain", {{"Full"}, {"Draining", 1.5f}, {"Empty"}}));
    Touchable(basin, &MakeInteraction("Basin click", {{{}, {Text("Haunted - Sink")}}}),
              &MakeInteraction("Basin drop",
                               {{{Use(GameItem("Plunger")), FC(Flag::First4PathsCompleted, true)},
                                 {Lost(GameItem("Plunger")), Trig("Drain"), Get(GameItem("LetterP"))}}},
                               {Text("Haunted - Sink")}),
              {0.16f, 0.1f, 0.02f});
}

}  // namespace lumora::content::haunted
