#pragma once
// The device camera's picture shown behind the augmented world while this behaviour is active and
// enabled. Switched off, the camera sees only the world around it (a room built around the camera).
// A scene without one shows the picture.

#include "engine/core/Component.h"

namespace engine::ar {

class CameraBackground : public Behaviour {};

}  // namespace engine::ar
