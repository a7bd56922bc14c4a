#pragma once
// The small scene the program boots while the game's own scenes are being built: a few entities
// whose behaviours exercise the frame loop, routines, delayed calls and scene loading.

namespace lumora::content {

inline constexpr const char* kBootSceneName = "Lumora - Boot";

// Registers the boot scene with the scene catalogue.
void RegisterBootScene();

}  // namespace lumora::content
