/*
 * Turns picture files into SDL textures on first request and answers later requests for the same
 * name from the map. Failed loads are kept as null entries, so a bad file is tried and logged
 * once. The textures belong to the cache, and the renderer has to outlive it because the
 * destructor still destroys them.
 */
#include "frontend/draw/PictureCache.h"

#include <SDL_image.h>

#include "engine/log/Debug.h"

namespace lumora::frontend {

PictureCache::PictureCache(SDL_Renderer* renderer, std::string packagedFolder)
    : renderer_(renderer), folder_(std::move(packagedFolder)) {
    white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    const Uint32 pixel = 0xffffffffu;
    // All four bytes are 0xff, so the pixel is opaque white in any channel order; 4 is the row
    // pitch in bytes.
    SDL_UpdateTexture(white_, nullptr, &pixel, 4);
    SDL_SetTextureBlendMode(white_, SDL_BLENDMODE_BLEND);
}

PictureCache::~PictureCache() {
    for (auto& [file, texture] : textures_) {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
    }
    SDL_DestroyTexture(white_);
}

SDL_Texture* PictureCache::Get(const std::string& file) {
    if (auto it = textures_.find(file); it != textures_.end()) {
        return it->second;
    }
    // A leading slash bypasses the folder; any other name is joined to it.
    const std::string path = file.starts_with('/') ? file : folder_ + "/" + file;
    // In the frame's own pixel format, so drawing it needs no conversion.
    SDL_Texture* texture = nullptr;
    if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
        if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0)) {
            texture = SDL_CreateTextureFromSurface(renderer_, converted);
            SDL_FreeSurface(converted);
        }
        SDL_FreeSurface(loaded);
    }
    if (texture == nullptr) {
        engine::Debug::LogWarning("[Player] cannot read the picture " + path + ": " + IMG_GetError());
    } else {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    textures_.emplace(file, texture);
    return texture;
}

}  // namespace lumora::frontend
