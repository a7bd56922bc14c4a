#pragma once
// The mixing core of the player's sound: a fixed set of voices, each a decoded clip (48 kHz
// interleaved stereo floats) playing at a volume, summed into an output buffer. It never
// allocates, so the audio callback can run it.

#include <array>
#include <cstdint>
#include <vector>

namespace lumora::frontend {

// A decoded clip; shared by the voices that play it and kept by the output's cache.
struct DecodedClip {
    std::vector<float> samples;  // interleaved stereo
    std::size_t frames() const { return samples.size() / 2; }
};

struct Voice {
    const DecodedClip* clip = nullptr;
    // The source it belongs to (its instance id), and whether it is the source's own clip or a
    // one-shot over it.
    std::int64_t source = 0;
    bool oneShot = false;
    bool loop = false;
    bool paused = false;
    float volume = 1;
    // A one-shot's own scale, applied over the source's volume.
    float scale = 1;
    std::size_t position = 0;

    bool active() const { return clip != nullptr; }
};

class Mixer {
  public:
    static constexpr int kSampleRate = 48000;
    static constexpr std::size_t kVoices = 64;

    // Starts a voice; false when all are busy.
    bool Start(const Voice& voice);
    void StopSource(std::int64_t source, bool oneShotsToo);
    void PauseSource(std::int64_t source, bool paused);
    // The source's effective volume now, for its clip and its one-shots.
    void SetSourceVolume(std::int64_t source, float volume);
    // Stops every voice that plays `clip`.
    void StopClip(const DecodedClip* clip);
    bool IsPlaying(std::int64_t source) const;

    // Writes `frames` stereo frames into `out` (overwriting it), clamped to [-1, 1].
    void Mix(float* out, std::size_t frames);

    const std::array<Voice, kVoices>& voices() const { return voices_; }

  private:
    std::array<Voice, kVoices> voices_{};
};

}  // namespace lumora::frontend
