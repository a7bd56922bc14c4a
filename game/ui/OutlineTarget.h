#pragma once
// Marks an entity as one that can be outlined; it has no behaviour of its own.

#include "engine/core/Component.h"

class OutlineTarget : public engine::Behaviour {};
