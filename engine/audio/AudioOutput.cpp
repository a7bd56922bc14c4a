/*
 * Keeps the current output in a static slot. Current and Install both put the silent base class in
 * place of nothing, so callers need no null check. Installing destroys the previous output, which
 * ends references to it.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/core/StaticReset.h"

namespace engine {
namespace {

std::unique_ptr<AudioOutput>& Slot() {
    static std::unique_ptr<AudioOutput> output;
    return output;
}

const StaticReset resetOutput([] { Slot().reset(); });

}  // namespace

AudioOutput& AudioOutput::Current() {
    if (!Slot()) {
        Slot() = std::make_unique<AudioOutput>();
    }
    return *Slot();
}

void AudioOutput::Install(std::unique_ptr<AudioOutput> output) {
    Slot() = output ? std::move(output) : std::make_unique<AudioOutput>();
}

void AudioOutput::InstallSilent() {
    Install(nullptr);
}

}  // namespace engine
