#pragma once
// Every scene of the shipped game, registered with the scene catalogue; the program starts at
// kStartScene.

#include "content/SceneNames.h"

namespace lumora::content {

inline constexpr const char* kStartScene = kBootScene;

void RegisterGameScenes();

}  // namespace lumora::content
