#pragma once
// The audio output of tests: it records what starts and stops, and answers what is playing now.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Object.h"

namespace engine {

class RecordingAudioOutput : public AudioOutput {
  public:
    struct Entry {
        // "play", "oneshot", "pause" or "stop".
        std::string kind;
        // The clip's name; for "pause" and "stop", the clip the source had.
        std::string clip;
        // The source's entity name.
        std::string source;
        double time = 0;
        float volumeScale = 1;
    };

    // Installs a fresh recorder as the current output and returns it (valid until the next
    // Install or runtime reset).
    static RecordingAudioOutput& Install();

    void OnPlay(const AudioSource& source, const AudioClip& clip, double time) override;
    void OnOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) override;
    void OnPause(const AudioSource& source) override;
    void OnStop(const AudioSource& source) override;

    const std::vector<Entry>& events() const { return events_; }
    // "play:Click", "stop:Click"... in order.
    std::vector<std::string> Summary() const;
    int Count(std::string_view kind, std::string_view clip) const;
    // Whether a source it was told about is sounding `clipName` now (its clip or a one-shot).
    bool IsPlaying(std::string_view clipName) const;
    // The effective volume of the first source sounding `clipName` as its clip, when one does.
    std::optional<float> VolumeOf(std::string_view clipName) const;
    void Clear() { events_.clear(); }

  private:
    void Record(std::string kind, const AudioSource& source, std::string clip, double time,
                float volumeScale);

    std::vector<Entry> events_;
    std::vector<Ref<const AudioSource>> sources_;
};

}  // namespace engine
