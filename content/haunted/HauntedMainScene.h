#pragma once
// "Haunted - MainScene": the managers of a Haunted game, the AR rig with the place cards and the
// front door, the interface, the clock, the story's events and screens, the final trapdoor view and
// the pop-ups. Its fifteen place scenes load beside it.

namespace lumora::content {

// Registers "Haunted - MainScene" with the scene catalogue.
void RegisterHauntedMainScene();

}  // namespace lumora::content
