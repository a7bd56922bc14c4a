#pragma once
// The marker finder: AprilTag 3 from libapriltag over 8-bit grey pictures, looking for the game
// set's tag36h11 codes (ids 0 to 16) in the whole picture or in one window of it.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

struct apriltag_detector;
struct apriltag_family;

namespace lumora::frontend {

// A grey picture someone else owns: `width` x `height` pixels, rows `stride` bytes apart.
struct GreyImage {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// A part of a picture, in whole pixels.
struct PixelWindow {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelWindow&) const = default;
};

// One code found: its id and the picture's corners of its black square, in pixels with (0, 0) the
// picture's top-left edge: the card's bottom-left, bottom-right, top-right and top-left corners.
struct TagDetection {
    int id = -1;
    std::array<engine::Vector2, 4> corners{};
    // How many bits of the code were wrong, and how clearly its cells read (higher is clearer).
    int hamming = 0;
    float margin = 0;
};

class TagDetector {
  public:
    struct Settings {
        // Quads are looked for at half resolution, in a lightly blurred copy.
        float quadDecimate = 2;
        float quadSigma = 0.8f;
        // At most this many wrong bits are mended in a code.
        int bitsCorrected = 1;
        // Codes that read less clearly are not taken.
        float minMargin = 20;
        // Parts of the picture whose dark and light differ by less than this (of 255) are not
        // looked at: the wood's grain, shadows.
        int minContrast = 20;
        int threads = 1;
    };

    // Codes with ids from 0 below this are the game's; others are ignored.
    static constexpr int kIds = 17;

    TagDetector();
    explicit TagDetector(const Settings& settings);
    ~TagDetector();
    TagDetector(const TagDetector&) = delete;
    TagDetector& operator=(const TagDetector&) = delete;

    // Every game code in the picture, or in `window` of it (clipped to the picture), by id
    // (each id once: the clearest). Codes that reach the edge of the part searched are left out.
    std::vector<TagDetection> Detect(const GreyImage& image) const;
    // Quads are looked for at `decimate` times less resolution when that is more than the
    // settings' (large codes are found as well at a lower resolution, and their corners are
    // fitted at full resolution all the same).
    std::vector<TagDetection> Detect(const GreyImage& image, PixelWindow window, float decimate = 0) const;

  private:
    Settings settings_;
    apriltag_family* family_ = nullptr;
    apriltag_detector* detector_ = nullptr;
};

}  // namespace lumora::frontend
