#pragma once
// "Haunted - Intro": a splash, the narrated film of the night the guest arrived, a last card, then
// the Haunted game; the skip button goes straight to the game.

namespace lumora::content {

// Registers "Haunted - Intro" with the scene catalogue.
void RegisterHauntedIntroScene();

}  // namespace lumora::content
