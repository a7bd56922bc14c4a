#pragma once
// The clips a puzzle started, in order ("play:Error"), without the stops of clips that ran out.

#include <string>
#include <vector>

#include "engine/audio/RecordingAudioOutput.h"

namespace enigma_testing {

inline std::vector<std::string> Started(const engine::RecordingAudioOutput& audio) {
    std::vector<std::string> started;
    for (const auto& entry : audio.events()) {
        if (entry.kind == "play" || entry.kind == "oneshot") {
            started.push_back(entry.kind + ":" + entry.clip);
        }
    }
    return started;
}

}  // namespace enigma_testing
