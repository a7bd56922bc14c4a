#pragma once
// "Tutorial - MainScene": the game scene of the tutorial. The tutorial card brings up a mechanical
// hand; an overlay walks the player through printing the card, finding it, moving, the torch,
// watching the hand, touching it, beating it at rock-paper-scissors and giving it back its Ring.

namespace lumora::content {

// Registers "Tutorial - MainScene" with the scene catalogue.
void RegisterTutorialScene();

}  // namespace lumora::content
