#pragma once
// "Orlith - Intro": the splash, then four story cards over the intro's track, then the Orlith game
// a few seconds after the last card; the skip button goes straight to the game.

namespace lumora::content {

// Registers "Orlith - Intro" with the scene catalogue.
void RegisterOrlithIntroScene();

}  // namespace lumora::content
