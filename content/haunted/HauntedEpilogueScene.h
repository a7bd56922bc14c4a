#pragma once
// "Haunted - Epilogue": the end text typed out with the finishing time (or, after a time-out, the
// late text), then back to the main menu.

namespace lumora::content {

// Registers "Haunted - Epilogue" with the scene catalogue.
void RegisterHauntedEpilogueScene();

}  // namespace lumora::content
