#pragma once
// Marks an entity whose graphic the canvas draws.

#include "engine/core/Component.h"

namespace engine {

class CanvasRenderer : public Component {};

}  // namespace engine
