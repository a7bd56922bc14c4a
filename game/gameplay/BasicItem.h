#pragma once
// The component of the inventory entities that items build at run time.

#include "game/gameplay/Interactable2D.h"

namespace Tarvix::Lumora {

class BasicItem : public Interactable2D {};

}  // namespace Tarvix::Lumora
