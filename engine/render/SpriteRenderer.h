#pragma once
// Draws a sprite in the world, tinted by a colour that animation clips can drive.

#include "engine/animation/ColorAnimatable.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer, public IColorAnimatable {
  public:
    Sprite* sprite = nullptr;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    void SetAnimatedColor(const Color& value) override { color = value; }
};

}  // namespace engine
