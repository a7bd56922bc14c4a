#pragma once
// "Orlith - MainScene": the managers of an Orlith game, the AR rig with the sixteen place cards, the
// interface, the clock, the story's events and screens, the monster's farewell view, the pop-ups and
// the run-long memory of the wall's card that the way into the chamber reports lost. Its sixteen
// place scenes and the chamber load beside it.

namespace lumora::content {

// Registers "Orlith - MainScene" with the scene catalogue.
void RegisterOrlithMainScene();

}  // namespace lumora::content
