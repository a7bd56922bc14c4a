#pragma once
// How points the window reports become engine screen pixels; the window implements it, so that
// input routing needs nothing else of the window.

#include "engine/core/Math.h"

namespace lumora::frontend {

class ViewMapping {
  public:
    virtual ~ViewMapping() = default;
    // A point of the logical view (top-left origin), as SDL reports mouse events, to engine screen
    // pixels (bottom-left origin, y up).
    virtual engine::Vector2 ViewToScreen(float viewX, float viewY) const = 0;
    // A touch's normalised window position to engine screen pixels.
    virtual engine::Vector2 NormalizedToScreen(float x, float y) const = 0;
};

}  // namespace lumora::frontend
