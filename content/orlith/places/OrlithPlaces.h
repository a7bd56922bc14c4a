#pragma once
// The recipes of the Orlith place scenes, one per marker and the chamber behind the wall: each
// builds the place's content root, found by its marker's bridge through the label "Orlith<Place>",
// and its puzzle views.

namespace lumora::content::orlith {

void BuildNightstand();
void BuildPaint();
void BuildFireplace();
void BuildMirror();
void BuildClock();
void BuildBooks();
void BuildWall();
void BuildExitDoor();
void BuildCandlestick();
void BuildJewelryBox();
void BuildPhone();
void BuildTrapdoor();
void BuildBook();
void BuildTypewriter();
void BuildSink();
void BuildHand();
void BuildBedroom();

}  // namespace lumora::content::orlith
