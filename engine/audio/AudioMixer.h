#pragma once
// A mixer: groups that sources play through, and parameters exposed by name, in decibels, that
// scripts read and write (a music volume slider, for instance).

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class AudioMixer;

class AudioMixerGroup : public Asset {
  public:
    AudioMixer* audioMixer = nullptr;
    AudioMixerGroup* parent = nullptr;
    // The exposed parameter that attenuates this group, in decibels; empty: none.
    std::string volumeParameter;

    // "Master/Music/Voices": the names from the mixer's master group down to this one.
    std::string Path() const;
    // Attenuation of this group and its parents, in decibels.
    float AttenuationDb() const;
};

class AudioMixer : public Asset {
  public:
    AudioMixer() = default;
    AudioMixer(const AudioMixer&) = default;

    // Exposes `parameter` with its default value; exposing it again changes the default only.
    void ExposeParameter(std::string parameter, float defaultDb = 0);
    bool IsExposed(std::string_view parameter) const;

    // Both return false, and change nothing, for a name the mixer does not expose.
    bool SetFloat(std::string_view parameter, float valueDb);
    bool GetFloat(std::string_view parameter, float& valueDb) const;
    // Returns the parameter to its default; false for a name the mixer does not expose.
    bool ClearFloat(std::string_view parameter);

    // The group every other group descends from, made with the mixer's first group.
    AudioMixerGroup& master();
    // A new group under `parent` (the master group when null), attenuated by `volumeParameter`.
    AudioMixerGroup& AddGroup(std::string groupName, AudioMixerGroup* parent = nullptr,
                              std::string volumeParameter = {});
    // The groups whose path contains `subPath`, in creation order (all of them for an empty path),
    // as a mainstream engine matches them.
    std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath);
    const std::vector<AudioMixerGroup*>& groups() const { return groups_; }

  private:
    struct Parameter {
        float defaultDb = 0;
        float valueDb = 0;
    };
    std::map<std::string, Parameter, std::less<>> parameters_;
    std::vector<AudioMixerGroup*> groups_;
};

// 0 dB is 1; -80 dB and below is silence.
float DecibelsToLinear(float db);

}  // namespace engine
