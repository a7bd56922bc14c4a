#pragma once
// Pictures for the renderer: packaged PNG or SVG files loaded once through SDL2_image and kept as
// textures by file, and a plain white texture for sprites drawn in a solid colour.

#include <SDL.h>

#include <map>
#include <string>

namespace lumora::frontend {

class PictureCache {
  public:
    // `packagedFolder`: the folder packaged file names are relative to.
    PictureCache(SDL_Renderer* renderer, std::string packagedFolder);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The texture of a packaged file; nullptr (logged once) when it cannot be read.
    SDL_Texture* Get(const std::string& file);
    // A 1 x 1 white texture, tinted by colour modulation.
    SDL_Texture* White() const { return white_; }

  private:
    SDL_Renderer* renderer_;
    std::string folder_;
    SDL_Texture* white_ = nullptr;
    std::map<std::string, SDL_Texture*, std::less<>> textures_;
};

}  // namespace lumora::frontend
