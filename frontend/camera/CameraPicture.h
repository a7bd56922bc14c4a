#pragma once
// What the player's camera shows this frame: a colour picture and the pinhole intrinsics it was
// taken with, so that augmented content lines up with the markers in it, and the grey frame the
// marker detector reads.

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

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
    // The newest frame in 8-bit grey, width() x height() pixels row by row, as the marker detector
    // reads it; empty when there is none yet.
    virtual std::vector<std::uint8_t> GreyFrame() = 0;
};

// The part of a picture of `pictureW` x `pictureH` that shows in a view of `viewW` x `viewH` when
// the picture fills the view (cropped evenly on the sides that overflow).
inline SDL_Rect VisibleRegion(int pictureW, int pictureH, int viewW, int viewH) {
    if (viewW <= 0 || viewH <= 0 || pictureW <= 0 || pictureH <= 0) {
        return {0, 0, pictureW, pictureH};
    }
    const double scale =
        std::max(static_cast<double>(viewW) / pictureW, static_cast<double>(viewH) / pictureH);
    const int w = std::min(pictureW, static_cast<int>(std::ceil(viewW / scale)) + 2);
    const int h = std::min(pictureH, static_cast<int>(std::ceil(viewH / scale)) + 2);
    return {(pictureW - w) / 2, (pictureH - h) / 2, w, h};
}

}  // namespace lumora::frontend
