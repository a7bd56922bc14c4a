#pragma once
// The engine's sound output on an SDL audio device (48 kHz stereo): clips are decoded on the game
// thread when they first play (WAV through SDL, other formats through libsndfile) and kept by file;
// the device's callback only mixes the voices the game thread set up under the device lock.

#include <SDL.h>

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"
#include "frontend/audio/Mixer.h"

namespace lumora::frontend {

class SdlAudioOutput : public engine::AudioOutput {
  public:
    // Opens the default device; throws std::runtime_error when there is none.
    explicit SdlAudioOutput(std::string packagedFolder);
    ~SdlAudioOutput() override;

    void OnPlay(const engine::AudioSource& source, const engine::AudioClip& clip, double time) override;
    void OnOneShot(const engine::AudioSource& source, const engine::AudioClip& clip,
                   float volumeScale) override;
    void OnPause(const engine::AudioSource& source) override;
    void OnStop(const engine::AudioSource& source) override;
    void OnFrame(const std::vector<engine::AudioSource*>& playing) override;

    // The clip decoded to 48 kHz stereo; nullptr (logged once) when its file cannot be read.
    const DecodedClip* Decode(const engine::AudioClip& clip);

    // The voices sounding now (read under the device lock).
    std::vector<Voice> Voices() const;

  private:
    static void Callback(void* self, Uint8* stream, int length);

    std::string folder_;
    SDL_AudioDeviceID device_ = 0;
    Mixer mixer_;
    std::map<std::string, std::unique_ptr<DecodedClip>> clips_;
};

// Decodes a sound file to 48 kHz interleaved stereo; false with the reason in `error`.
bool DecodeSoundFile(const std::string& path, DecodedClip& out, std::string& error);

}  // namespace lumora::frontend
