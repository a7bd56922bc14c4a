/*
 * Animate first drops emptied references, then advances the listed sources and hands those still
 * playing to the current output, which therefore sees positions already moved by dt.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void AudioSystem::Animate(double dt) {
    std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
    std::vector<AudioSource*> playing;
    // Sources() builds a separate list, so a source that adds or removes entries during Advance
    // does not invalidate this loop's iterators.
    for (AudioSource* source : Sources()) {
        source->Advance(dt);
        if (source->isPlaying()) {
            playing.push_back(source);
        }
    }
    AudioOutput::Current().OnFrame(playing);
}

void AudioSystem::Add(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) {
        sources_.emplace_back(&source);
    }
}

void AudioSystem::Remove(AudioSource& source) {
    std::erase_if(sources_, [&source](const Ref<AudioSource>& s) { return s == &source; });
}

std::vector<AudioSource*> AudioSystem::Sources() const {
    std::vector<AudioSource*> live;
    for (const auto& s : sources_) {
        if (AudioSource* source = s.Get()) {
            live.push_back(source);
        }
    }
    return live;
}

}  // namespace engine
