// "Orlith - Sink": a basin of still water. The plunger drains it on the letter P once the first
// four letters are found; the evil doll drowned in it, once the board has spoken, gives the last E.

#include "content/builders/Interactions.h"
#include "content/builders/PlaceScene.h"
#include "content/items/GameItems.h"
#include "content/orlith/places/OrlithPlaces.h"
#include "content/orlith/places/PlaceKit.h"

namespace lumora::content::orlith {

void BuildSink() {
    engine::Entity& content = BuildPlaceContent("Sink", "OrlithSink");
    engine::Entity& basin =
        Prop("Basin", &content, "place_orlith_sink", {0, 0, 0}, {0.16f, 0.1f}, {0.75f, 0.78f, 0.8f, 1});
    Animate(basin, Sequence("Basin", "Drain", {{"Full"}, {"Draining", 1.5f}, {"Empty"}}));
    Touchable(basin, &MakeInteraction("Basin click", {{{}, {Text("Orlith - Sink")}}}),
              &MakeInteraction("Basin drop",
                               {{{Use(GameItem("EvilDoll")), FC(Flag::OuijaEnigmaSolved, true)},
                                 {FS(Flag::DollExorcised, true), Lost(GameItem("EvilDoll")),
                                  PlaySound("sfx_splash"), Get(GameItem("LetterE2"))}},
                                {{Use(GameItem("Plunger")), FC(Flag::First4PathsCompleted, true)},
                                 {Lost(GameItem("Plunger")), Trig("Drain"), Get(GameItem("LetterP"))}}},
                               {Text("Orlith - Sink")}),
              {0.16f, 0.1f, 0.02f});
}

}  // namespace lumora::content::orlith
