#pragma once
// Where the detector looks each frame: first in windows around last frame's markers (each marker's
// outline grown by half its size on every side, windows that overlap merged), then over the whole
// picture every few frames (more often while it follows no marker), or at once when a marker it was
// following is not in its window.

#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "frontend/tracking/TagDetector.h"

namespace lumora::frontend {

class TrackingWindows {
  public:
    struct Settings {
        // The whole picture is searched at least once in this many frames, or in this many while
        // no marker is followed.
        int fullSearchEvery = 8;
        int idleSearchEvery = 2;
        // Each side of a marker's outline grows by this part of the outline's size.
        float grow = 0.5f;
    };

    TrackingWindows() = default;
    explicit TrackingWindows(const Settings& settings) : settings_(settings) {}

    // The windows around `outlines` in a picture of `width` x `height`, clipped to it.
    std::vector<PixelWindow> Around(const std::vector<std::array<engine::Vector2, 4>>& outlines, int width,
                                    int height) const;

    // Whether this frame searches the whole picture; counts the frame.
    bool FullSearchDue(bool following, bool markerMissing);

    void Reset() { sinceFull_ = -1; }

  private:
    Settings settings_;
    // Frames since the last whole-picture search; below 0 before the first.
    int sinceFull_ = -1;
};

}  // namespace lumora::frontend
