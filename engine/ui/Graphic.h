#pragma once
// The base of what a canvas draws (images, texts): a colour, and whether the pointer can hit it.
// Colour curves of animation clips reach it as an animatable colour.

#include "engine/animation/ColorAnimatable.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine {

class Graphic : public Behaviour, public IColorAnimatable {
  public:
    Color color = Color::White();
    bool raycastTarget = true;

    void SetAnimatedColor(const Color& animated) override { color = animated; }

    // The entity's transform, made a RectTransform if it was a plain one.
    RectTransform& rectTransform() const;
    // The nearest canvas above it (its own entity first); nullptr outside any canvas.
    Canvas* canvas() const;
    // Whether a point of its rectangle, in local coordinates, counts as a hit; all do by default.
    virtual bool IsRaycastLocationValid(Vector2 localPoint) const;

  protected:
    void Awake() override;
};

}  // namespace engine
