#pragma once
// The plain touchable 3D object of the scenes.

#include "game/gameplay/Interactable3D.h"

namespace Tarvix::Lumora {

class BasicObject : public Interactable3D {};

}  // namespace Tarvix::Lumora
