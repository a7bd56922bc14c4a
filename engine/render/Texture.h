#pragma once
// A picture in pixels, drawn on a material or written by a video player.

#include <string>

#include "engine/core/Asset.h"

namespace engine {

class Texture : public Asset {
  public:
    Texture() = default;
    Texture(int textureWidth, int textureHeight, std::string textureFile = {})
        : width(textureWidth), height(textureHeight), file(std::move(textureFile)) {}

    int width = 0;
    int height = 0;
    // Relative to the folder of packaged files; empty for a texture made in code.
    std::string file;
};

}  // namespace engine
