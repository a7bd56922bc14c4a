#pragma once
// Where sound goes: the sources tell the output what starts, pauses and stops, and once a frame
// hand it the sources that play so that a device can follow their volume and position. Silent
// until something is installed; the runtime reset returns to silence.

#include <memory>
#include <vector>

namespace engine {

class AudioClip;
class AudioSource;

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;

    // `source` plays `clip` from `time` seconds (Play, UnPause).
    virtual void OnPlay(const AudioSource& /*source*/, const AudioClip& /*clip*/, double /*time*/) {}
    // `clip` plays once over whatever `source` plays, at the source's volume times `volumeScale`.
    virtual void OnOneShot(const AudioSource& /*source*/, const AudioClip& /*clip*/, float /*volumeScale*/) {}
    virtual void OnPause(const AudioSource& /*source*/) {}
    // The source's clip stops: Stop (which also silences its one-shots), the end of a clip that does
    // not loop, disabling.
    virtual void OnStop(const AudioSource& /*source*/) {}
    // After the sources advanced in the frame; each source's EffectiveVolume() is what it sounds at.
    virtual void OnFrame(const std::vector<AudioSource*>& /*playing*/) {}

    static AudioOutput& Current();
    static void Install(std::unique_ptr<AudioOutput> output);
    // The silent output.
    static void InstallSilent();
};

}  // namespace engine
