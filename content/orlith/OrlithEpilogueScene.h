#pragma once
// "Orlith - Epilogue": the splash, then three story cards, the last of which tells the finishing
// time (or how long the house kept the player past the hour), then the main menu a few seconds
// later; the skip button goes back to the menu at once.

namespace lumora::content {

// Registers "Orlith - Epilogue" with the scene catalogue.
void RegisterOrlithEpilogueScene();

}  // namespace lumora::content
