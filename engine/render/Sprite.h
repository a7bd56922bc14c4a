#pragma once
// A picture for sprite renderers and interface images: its pixel size, and a packaged file or a
// solid colour to draw it with.

#include <optional>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"

namespace engine {

class Sprite : public Asset {
  public:
    Sprite() = default;
    Sprite(float width, float height, std::string spriteFile = {})
        : rect{0, 0, width, height}, file(std::move(spriteFile)) {}
    Sprite(float width, float height, Color solid) : rect{0, 0, width, height}, color(solid) {}

    // In pixels of the picture.
    Rect rect;
    // Relative to the folder of packaged files.
    std::string file;
    // A sprite without a file is drawn in this colour.
    std::optional<Color> color;
    float pixelsPerUnit = 100;

    float width() const { return rect.width; }
    float height() const { return rect.height; }
};

}  // namespace engine
