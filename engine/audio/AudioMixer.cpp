/*
 * Stores decibel values by parameter name and arranges groups in a tree below a master. A group
 * reads its own parameter from its mixer and adds the attenuation of its parents; DecibelsToLinear
 * turns such a sum into a volume factor. Groups are created through Assets, and the mixer keeps
 * plain pointers to them in creation order.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace engine {

std::string AudioMixerGroup::Path() const {
    return parent != nullptr ? parent->Path() + "/" + name : name;
}

float AudioMixerGroup::AttenuationDb() const {
    // Decibels add where linear factors would multiply: -6 on a group below a master at -10 gives
    // -16. A group without a mixer or an exposed parameter adds nothing of its own.
    float db = parent != nullptr ? parent->AttenuationDb() : 0.0f;
    float own = 0;
    if (audioMixer != nullptr && !volumeParameter.empty() && audioMixer->GetFloat(volumeParameter, own)) {
        db += own;
    }
    return db;
}

void AudioMixer::ExposeParameter(std::string parameter, float defaultDb) {
    auto it = parameters_.find(parameter);
    if (it != parameters_.end()) {
        // The current value stays, so a volume already set survives; the new default shows only
        // after ClearFloat.
        it->second.defaultDb = defaultDb;
        return;
    }
    parameters_.emplace(std::move(parameter), Parameter{defaultDb, defaultDb});
}

bool AudioMixer::IsExposed(std::string_view parameter) const {
    return parameters_.find(parameter) != parameters_.end();
}

bool AudioMixer::SetFloat(std::string_view parameter, float valueDb) {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) {
        return false;
    }
    it->second.valueDb = valueDb;
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& valueDb) const {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) {
        return false;
    }
    valueDb = it->second.valueDb;
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    auto it = parameters_.find(parameter);
    if (it == parameters_.end()) {
        return false;
    }
    it->second.valueDb = it->second.defaultDb;
    return true;
}

AudioMixerGroup& AudioMixer::master() {
    if (groups_.empty()) {
        auto& group = Assets::Create<AudioMixerGroup>("Master");
        group.audioMixer = this;
        groups_.push_back(&group);
    }
    return *groups_.front();
}

AudioMixerGroup& AudioMixer::AddGroup(std::string groupName, AudioMixerGroup* parent,
                                      std::string volumeParameter) {
    // For a null parent this may create the master, which then enters groups_ ahead of the new
    // group.
    AudioMixerGroup& under = parent != nullptr ? *parent : master();
    auto& group = Assets::Create<AudioMixerGroup>(std::move(groupName));
    group.audioMixer = this;
    group.parent = &under;
    group.volumeParameter = std::move(volumeParameter);
    groups_.push_back(&group);
    return group;
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) {
    // Makes sure the master exists, so a mixer without groups can still match it.
    master();
    std::vector<AudioMixerGroup*> found;
    for (AudioMixerGroup* group : groups_) {
        // The whole path is searched, so "Music" finds "Master/Music" and also
        // "Master/Music/Voices".
        if (group->Path().find(subPath) != std::string::npos) {
            found.push_back(group);
        }
    }
    return found;
}

float DecibelsToLinear(float db) {
    // -20 dB gives 0.1. The formula alone would still give 0.0001 at -80, hence the explicit zero.
    return db <= -80.0f ? 0.0f : std::pow(10.0f, db / 20.0f);
}

}  // namespace engine
