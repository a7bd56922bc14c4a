/*
 * Runs a clip's clock and raises its events; no picture is decoded here. Prepare and Play mostly
 * set flags, and Advance, called by VideoSystem with the frame number, acts on them in order: a
 * repeated notification, then preparation, then the start, then the time. Listeners run inside
 * Advance and may call Play, Pause or Stop, so the flags are read again after an event that could
 * change what follows.
 */
#include "engine/video/VideoPlayer.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/video/VideoSystem.h"

namespace engine {

void VideoPlayer::Prepare() {
    if (clip == nullptr || preparing_ || notifyPrepared_) {
        return;
    }
    // A prepared player only tells its listeners again, a frame later, without interrupting play.
    (prepared_ ? notifyPrepared_ : preparing_) = true;
    prepareFrame_ = Runtime::Instance().frameCount();
    if (IsActiveAndEnabled()) {
        Register();
    }
}

void VideoPlayer::Play() {
    if (clip == nullptr || playing_) {
        return;
    }
    playing_ = true;
    paused_ = false;
    if (time >= clip->length) {
        time = 0;
    }
    if (prepared_) {
        startPending_ = true;
        if (IsActiveAndEnabled()) {
            Register();
        }
    } else {
        // When a preparation is already under way this returns at once, and Advance finds playing_
        // set on completing it.
        Prepare();
    }
}

void VideoPlayer::Pause() {
    if (!playing_) {
        return;
    }
    playing_ = false;
    // Cancels a start not yet announced; a running preparation goes on.
    startPending_ = false;
    paused_ = true;
}

void VideoPlayer::Stop() {
    playing_ = false;
    paused_ = false;
    preparing_ = false;
    prepared_ = false;
    notifyPrepared_ = false;
    startPending_ = false;
    time = 0;
}

std::int64_t VideoPlayer::frame() const {
    if (clip == nullptr || clip->frameRate <= 0) {
        return -1;
    }
    // At 30 frames per second 1.99 s gives 59.7, so frame 59.
    return static_cast<std::int64_t>(std::floor(time * clip->frameRate));
}

std::uint64_t VideoPlayer::frameCount() const {
    if (clip == nullptr || clip->frameRate <= 0) {
        return 0;
    }
    // Rounds, so 10.01 s at 29.97 frames per second gives 300 frames instead of 299.
    return static_cast<std::uint64_t>(std::llround(clip->length * clip->frameRate));
}

void VideoPlayer::SetTargetAudioSource(std::uint16_t track, AudioSource* source) {
    if (audioTargets_.size() <= track) {
        audioTargets_.resize(track + 1u);
    }
    audioTargets_[track] = source;
}

AudioSource* VideoPlayer::GetTargetAudioSource(std::uint16_t track) const {
    return track < audioTargets_.size() ? audioTargets_[track].Get() : nullptr;
}

void VideoPlayer::OnEnable() {
    Register();
    if (playOnAwake) {
        Play();
    }
}

void VideoPlayer::OnDisable() {
    Stop();
    if (auto* system = Runtime::Instance().FindSystem<VideoSystem>()) {
        system->Remove(*this);
    }
}

void VideoPlayer::Register() {
    Runtime::Instance().System<VideoSystem>().Add(*this);
}

void VideoPlayer::Advance(double dt, long long frameNumber) {
    if (notifyPrepared_ && frameNumber > prepareFrame_) {
        notifyPrepared_ = false;
        prepareCompleted.InvokeGuarded("VideoPlayer.prepareCompleted", *this);
    }
    if (preparing_) {
        if (frameNumber <= prepareFrame_) {
            return;
        }
        preparing_ = false;
        prepared_ = true;
        prepareCompleted.InvokeGuarded("VideoPlayer.prepareCompleted", *this);
        // The picture shows its first frame now; the time runs from the next frame.
        if (playing_ && prepared_) {
            // A listener of prepareCompleted that called Play has set startPending_; clearing it
            // keeps started from being raised again next frame.
            startPending_ = false;
            started.InvokeGuarded("VideoPlayer.started", *this);
        }
        return;
    }
    if (!playing_ || !prepared_) {
        return;
    }
    if (clip == nullptr) {
        Stop();
        return;
    }
    if (startPending_) {
        startPending_ = false;
        started.InvokeGuarded("VideoPlayer.started", *this);
        if (!playing_) {
            return;
        }
    }
    time += dt * static_cast<double>(playbackSpeed);
    const double end = clip->length;
    if (time < end) {
        return;
    }
    // With a 2 s clip at 1.5 s and a step of 5 s, the time goes 6.5, 4.5, 2.5, 0.5 and the event
    // comes three times. A clip of zero length would keep the loop running, so it ends below
    // instead.
    if (isLooping && end > 0) {
        // Each loop completed in this frame raises the event once.
        while (playing_ && time >= end) {
            time -= end;
            loopPointReached.InvokeGuarded("VideoPlayer.loopPointReached", *this);
        }
        return;
    }
    playing_ = false;
    time = end;
    loopPointReached.InvokeGuarded("VideoPlayer.loopPointReached", *this);
    // Listeners saw the time at the end; it rewinds now unless one of them called Play, which did
    // its own rewind.
    if (!playing_ && !paused_) {
        time = 0;
    }
}

namespace {
// Position in the table is the enumerator's value, so both must keep the same order.
constexpr const char* kOutputModeNames[] = {"None", "AudioSource", "Direct"};
}

const char* ToString(VideoAudioOutputMode mode) {
    const auto index = static_cast<std::size_t>(mode);
    return index < std::size(kOutputModeNames) ? kOutputModeNames[index] : "";
}

template <>
std::optional<VideoAudioOutputMode> TryParse<VideoAudioOutputMode>(std::string_view text) {
    for (std::size_t i = 0; i < std::size(kOutputModeNames); ++i) {
        if (text == kOutputModeNames[i]) {
            return static_cast<VideoAudioOutputMode>(i);
        }
    }
    return std::nullopt;
}

}  // namespace engine
