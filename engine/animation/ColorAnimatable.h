#pragma once
// A component that an animation clip's colour curves can drive (a graphic, a sprite renderer...).

#include "engine/core/Math.h"

namespace engine {

class IColorAnimatable {
  public:
    virtual ~IColorAnimatable() = default;
    virtual void SetAnimatedColor(const Color& color) = 0;
};

}  // namespace engine
