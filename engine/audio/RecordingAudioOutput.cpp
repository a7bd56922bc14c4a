/*
 * Turns output callbacks into labelled events and remembers which sources they came from. Summary
 * and Count read the event log, so they tell what happened. IsPlaying and VolumeOf ask the
 * remembered sources themselves, so they follow the sources' present state even when no further
 * event arrives.
 */
#include "engine/audio/RecordingAudioOutput.h"

#include <algorithm>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Entity.h"

namespace engine {

RecordingAudioOutput& RecordingAudioOutput::Install() {
    auto recorder = std::make_unique<RecordingAudioOutput>();
    // Taken before the move, since the pointer is empty afterwards while the recorder itself stays
    // at the same address.
    RecordingAudioOutput& made = *recorder;
    AudioOutput::Install(std::move(recorder));
    return made;
}

void RecordingAudioOutput::OnPlay(const AudioSource& source, const AudioClip& clip, double time) {
    Record("play", source, clip.name, time, 1);
}

void RecordingAudioOutput::OnOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) {
    Record("oneshot", source, clip.name, 0, volumeScale);
}

void RecordingAudioOutput::OnPause(const AudioSource& source) {
    // The clip may be null here, and the event is then logged with an empty name.
    Record("pause", source, source.clip != nullptr ? source.clip->name : std::string(), source.time, 1);
}

void RecordingAudioOutput::OnStop(const AudioSource& source) {
    Record("stop", source, source.clip != nullptr ? source.clip->name : std::string(), source.time, 1);
}

std::vector<std::string> RecordingAudioOutput::Summary() const {
    std::vector<std::string> lines;
    lines.reserve(events_.size());
    for (const Entry& e : events_) {
        lines.push_back(e.kind + ":" + e.clip);
    }
    return lines;
}

int RecordingAudioOutput::Count(std::string_view kind, std::string_view clip) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(),
                                          [&](const Entry& e) { return e.kind == kind && e.clip == clip; }));
}

bool RecordingAudioOutput::IsPlaying(std::string_view clipName) const {
    for (const auto& ref : sources_) {
        const AudioSource* source = ref.Get();
        if (source == nullptr) {
            continue;
        }
        if (source->isPlayingClip() && source->clip != nullptr && source->clip->name == clipName) {
            return true;
        }
        // One-shots are matched apart from the source's own clip, and those of a paused source do
        // not count.
        if (!source->isPaused()) {
            const auto shots = source->PlayingOneShots();
            if (std::any_of(shots.begin(), shots.end(),
                            [&](const AudioClip* c) { return c->name == clipName; })) {
                return true;
            }
        }
    }
    return false;
}

std::optional<float> RecordingAudioOutput::VolumeOf(std::string_view clipName) const {
    for (const auto& ref : sources_) {
        const AudioSource* source = ref.Get();
        // One-shots are not considered, so a clip heard only that way gives nullopt even while
        // IsPlaying answers true.
        if (source != nullptr && source->isPlayingClip() && source->clip != nullptr &&
            source->clip->name == clipName) {
            return source->EffectiveVolume();
        }
    }
    return std::nullopt;
}

void RecordingAudioOutput::Record(std::string kind, const AudioSource& source, std::string clip, double time,
                                  float volumeScale) {
    events_.push_back({std::move(kind), std::move(clip), source.entity().name, time, volumeScale});
    // Each source is listed once, in the order of its first event, which is the order VolumeOf
    // searches. Clear empties only the events, so sources heard before it still count for
    // IsPlaying.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) {
        sources_.emplace_back(&source);
    }
}

}  // namespace engine
