#pragma once
// The pictures of the game's video players, as textures for the frame renderer. Each frame, every
// prepared player on an active entity has its clip's file decoded on to the player's time (its
// speed and loops included, as the engine's player keeps it); a clip that has reached its end
// keeps its last picture, a stopped player shows none. A player's picture goes where the game
// put it: into its target texture (materials showing that texture), else into the interface image
// on the player's entity or below it, else over the whole view.

#include <SDL.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class Image;
class Texture;
class VideoPlayer;
}  // namespace engine

namespace lumora::frontend {

class VideoDecoder;

class VideoPictures {
  public:
    // Relative clip files are looked for in these folders, in order (the packaged files, the
    // generated media).
    VideoPictures(SDL_Renderer* renderer, std::vector<std::string> folders);
    ~VideoPictures();
    VideoPictures(const VideoPictures&) = delete;
    VideoPictures& operator=(const VideoPictures&) = delete;

    // Brings every player's picture to this frame.
    void Update();

    // This frame's picture for an image, a texture, or none.
    SDL_Texture* ForImage(const engine::Image* image) const;
    SDL_Texture* ForTexture(const engine::Texture* texture) const;
    // Pictures with no place of their own: they cover the view.
    const std::vector<SDL_Texture*>& fullView() const { return fullView_; }

  private:
    struct Playing {
        engine::Ref<engine::VideoPlayer> player;
        std::string file;
        std::unique_ptr<VideoDecoder> decoder;
        SDL_Texture* texture = nullptr;
        bool shown = false;
        bool seen = false;
    };

    std::string Resolve(const std::string& file) const;
    Playing* Find(engine::VideoPlayer& player);
    void Release(Playing& playing);

    SDL_Renderer* renderer_;
    std::vector<std::string> folders_;
    std::vector<std::unique_ptr<Playing>> playing_;
    std::map<const engine::Image*, SDL_Texture*> images_;
    std::map<const engine::Texture*, SDL_Texture*> textures_;
    std::vector<SDL_Texture*> fullView_;
    // Files that could not be decoded, said once.
    std::set<std::string> broken_;
};

}  // namespace lumora::frontend
