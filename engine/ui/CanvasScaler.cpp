/*
 * Turns a pixel size into a canvas scale factor by dividing it by the reference resolution on each
 * axis and then choosing or blending the two ratios.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactorFor(Vector2 pixelSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 ||
        referenceResolution.y <= 0) {
        return scaleFactor;
    }
    const double byWidth = static_cast<double>(pixelSize.x) / referenceResolution.x;
    const double byHeight = static_cast<double>(pixelSize.y) / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            return static_cast<float>(std::min(byWidth, byHeight));
        case ScreenMatchMode::Shrink:
            return static_cast<float>(std::max(byWidth, byHeight));
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    const double match = std::clamp(static_cast<double>(matchWidthOrHeight), 0.0, 1.0);
    // The ends are taken as they are, so that a reference that divides the screen maps exactly.
    if (match == 0) {
        return static_cast<float>(byWidth);
    }
    if (match == 1) {
        return static_cast<float>(byHeight);
    }
    // Averaging the logarithms weighs doubling and halving alike: ratios 2 and 0.5 at match 0.5
    // give exp2(1 * 0.5 - 1 * 0.5) = 1, where a plain average would give 1.25.
    return static_cast<float>(std::exp2(std::log2(byWidth) * (1 - match) + std::log2(byHeight) * match));
}

}  // namespace engine
