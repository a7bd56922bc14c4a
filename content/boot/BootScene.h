#pragma once
// The small scene the program boots while the game's own scenes are being built: a demonstration
// of what the player draws and hears. A title and a greeting that goes through the eight
// languages, a torch button with a click sound, a ring that fills like a countdown, a sound toggle
// and a volume slider over the camera picture, and a spinning picture on every card the camera
// recognises.

namespace lumora::content {

inline constexpr const char* kBootSceneName = "Lumora - Boot";
// The boot scene's target collection, in the folder of packaged files.
inline constexpr const char* kBootTargetsPath = "boot/targets.txt";

// Registers the boot scene with the scene catalogue.
void RegisterBootScene();

}  // namespace lumora::content
