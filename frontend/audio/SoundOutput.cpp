/*
 * Tries to put an SDL output into the engine and turns a std::exception from building or
 * installing it into a logged warning and the silent output, so the caller gets a plain yes or no.
 */
#include "frontend/audio/SoundOutput.h"

#include <exception>
#include <memory>

#include "engine/audio/AudioOutput.h"
#include "engine/log/Debug.h"
#include "frontend/audio/SdlAudioOutput.h"

namespace lumora::frontend {

bool InstallSoundOutput(const std::string& packagedFolder) {
    try {
        engine::AudioOutput::Install(std::make_unique<SdlAudioOutput>(packagedFolder));
        return true;
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("[Player] no sound: ") + e.what() +
                                  "; the game plays on silent.");
        engine::AudioOutput::InstallSilent();
        return false;
    }
}

}  // namespace lumora::frontend
