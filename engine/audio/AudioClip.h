#pragma once
// A sound: its length in seconds and, when it has one, the packaged file it plays from.

#include <string>

#include "engine/core/Asset.h"

namespace engine {

class AudioClip : public Asset {
  public:
    AudioClip() = default;
    explicit AudioClip(float clipLength, std::string clipFile = {})
        : length(clipLength), file(std::move(clipFile)) {}

    // Seconds.
    float length = 0;
    // Relative to the folder of packaged files; empty for a clip made in code.
    std::string file;
};

}  // namespace engine
