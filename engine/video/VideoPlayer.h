#pragma once
// Plays a video clip. Preparing takes a frame: prepareCompleted comes in the animation phase of a
// later frame, never inside Prepare. Playing advances the time by dt × playbackSpeed in that phase;
// loopPointReached is raised when the time reaches the clip's end, after which the player stops,
// or wraps and goes on when it loops.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/video/VideoClip.h"

namespace engine {

class AudioSource;
class Texture;

enum class VideoAudioOutputMode : std::int32_t { None = 0, AudioSource = 1, Direct = 2 };

class VideoPlayer : public Behaviour {
  public:
    VideoClip* clip = nullptr;
    float playbackSpeed = 1;
    bool isLooping = false;
    // Plays when the player becomes enabled on an active entity.
    bool playOnAwake = false;
    // Seconds into the clip; settable to seek.
    double time = 0;
    // Where the picture goes; none draws it on the camera plane (front end).
    Texture* targetTexture = nullptr;
    VideoAudioOutputMode audioOutputMode = VideoAudioOutputMode::Direct;

    Event<VideoPlayer&> prepareCompleted;
    Event<VideoPlayer&> started;
    Event<VideoPlayer&> loopPointReached;

    void Prepare();
    bool isPrepared() const { return prepared_; }
    // Prepares first when needed; the time then runs from the frame preparation completes.
    void Play();
    void Pause();
    // Back to the start; like a mainstream engine, the player must be prepared again.
    void Stop();
    // True from Play until Pause, Stop or the end of a clip that does not loop (also while it is
    // still preparing).
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }

    // The frame shown at the current time, at the clip's frame rate.
    std::int64_t frame() const;
    std::uint64_t frameCount() const;
    double length() const { return clip != nullptr ? clip->length : 0; }

    void SetTargetAudioSource(std::uint16_t track, AudioSource* source);
    AudioSource* GetTargetAudioSource(std::uint16_t track) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class VideoSystem;
    void Advance(double dt, long long frameNumber);
    void Register();

    bool preparing_ = false;
    bool prepared_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool notifyPrepared_ = false;
    bool startPending_ = false;
    long long prepareFrame_ = 0;
    std::vector<Ref<AudioSource>> audioTargets_;
};

// Enumerator names; a value outside the enumeration gives "".
const char* ToString(VideoAudioOutputMode mode);
template <class E>
std::optional<E> TryParse(std::string_view text);
template <>
std::optional<VideoAudioOutputMode> TryParse<VideoAudioOutputMode>(std::string_view text);

}  // namespace engine
