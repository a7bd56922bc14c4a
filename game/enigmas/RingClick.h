#pragma once
// The touchable spot a ring rests on before it goes onto the hand: a plain 3D click.

#include "game/gameplay/BasicObject.h"

class RingClick : public Tarvix::Lumora::BasicObject {};
