/*
 * Scaling the speed by the frame time keeps the rotation independent of frame rate.
 */
#include "game/ar/RotatingParticle.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void RotatingParticle::Update() {
    transform().Rotate(_speed * static_cast<float>(engine::Time::deltaTime()));
}
