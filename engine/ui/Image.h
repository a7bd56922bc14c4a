#pragma once
// An interface picture: a sprite drawn over its rectangle, whole or partly filled.

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
  public:
    enum class Type : int { Simple, Sliced, Tiled, Filled };
    enum class FillMethod : int { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    Ref<Sprite> sprite;
    bool preserveAspect = false;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Which edge or corner the fill starts from, as the fill method numbers them (0: left, bottom
    // or bottom-left).
    int fillOrigin = 0;
    bool fillClockwise = true;

    // The filled part of a Filled image, in [0, 1].
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

  private:
    float fillAmount_ = 1;
};

}  // namespace engine
