#pragma once
// "Boot", the start scene: loaded once, it wakes the managers that live for the whole run (game
// state, scene catalogue, language, dialog bar, event system) and, at the end of its first frame,
// hands over to the main menu through the scenes manager.

namespace lumora::content {

// Registers "Boot" with the scene catalogue.
void RegisterBoot();

}  // namespace lumora::content
