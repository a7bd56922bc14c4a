#pragma once
// What the player's camera shows this frame: a colour picture and the pinhole intrinsics it was
// taken with, so that augmented content lines up with the markers in it.

#include <SDL.h>

namespace lumora::frontend {

class CameraPicture {
  public:
    virtual ~CameraPicture() = default;

    // The newest colour frame; nullptr when there is none yet.
    virtual SDL_Texture* Picture() = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // In pixels of the picture; the principal point is its centre.
    virtual float focalLength() const = 0;
};

}  // namespace lumora::frontend
