#pragma once
// The scenes manager's catalogue: one SceneData asset per scene it loads, with the place scenes a
// main scene brings along.

#include "game/core/ScenesManager.h"

namespace lumora::content {

// Makes the catalogue's assets (once; later calls find them) and gives them to the manager.
void ConfigureSceneCatalogue(ScenesManager& manager);

}  // namespace lumora::content
