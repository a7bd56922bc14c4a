#pragma once
// "LoadingScreen": an opaque screen with a progress bar, shown while the scenes manager loads a
// scene and the place scenes it brings along.

namespace lumora::content {

// Registers "LoadingScreen" with the scene catalogue.
void RegisterLoadingScreen();

}  // namespace lumora::content
