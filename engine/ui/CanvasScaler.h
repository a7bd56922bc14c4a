#pragma once
// Sizes a screen-space canvas from a reference resolution: the canvas gets the scale factor that
// makes the reference fit the screen, so its W x H stays near the reference whatever the screen.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasScaler : public Behaviour {
  public:
    enum class ScaleMode : int { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode : int { MatchWidthOrHeight, Expand, Shrink };

    // Canvases here are all laid out against a reference resolution, so that is the default.
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height, in between a blend on a logarithmic scale.
    float matchWidthOrHeight = 0;
    // The scale factor of ConstantPixelSize.
    float scaleFactor = 1;

    // The canvas scale factor for a pixel rectangle of this size.
    float ScaleFactorFor(Vector2 pixelSize) const;
};

}  // namespace engine
