#pragma once
// The recipes of the fifteen Haunted place scenes, one per marker: each builds the place's content
// root, found by its marker's bridge through the label "Haunted<Place>", and its puzzle views.

namespace lumora::content::haunted {

void BuildNightstand();
void BuildPaint();
void BuildFireplace();
void BuildMirror();
void BuildClock();
void BuildBooks();
void BuildWall();
void BuildCandlestick();
void BuildJewelryBox();
void BuildPhone();
void BuildTrapdoor();
void BuildBook();
void BuildTypewriter();
void BuildSink();
void BuildHand();

}  // namespace lumora::content::haunted
