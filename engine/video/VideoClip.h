#pragma once
// A film: its length in seconds, its picture size and, when it has one, the packaged file.

#include <string>

#include "engine/core/Asset.h"

namespace engine {

class VideoClip : public Asset {
  public:
    VideoClip() = default;
    explicit VideoClip(double clipLength, std::string clipFile = {}, int clipWidth = 0, int clipHeight = 0)
        : length(clipLength), file(std::move(clipFile)), width(clipWidth), height(clipHeight) {}

    // Seconds.
    double length = 0;
    // Relative to the folder of packaged files.
    std::string file;
    int width = 0;
    int height = 0;
    // Frames per second, for VideoPlayer::frame.
    double frameRate = 30;
};

}  // namespace engine
