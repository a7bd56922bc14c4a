/*
 * Wraps clips of the media library in named assets, created on the first request and shared by
 * later ones. Each public function derives the asset's name from the sound's name, so equal
 * requests meet in the same asset. The per-language kinds go through Localized or Clips, which ask
 * a function for the clip of each language: voices answer with a different lookup per language,
 * plain sounds with one clip for all.
 */
#include "content/builders/StoryAudio.h"

#include <functional>
#include <string>

#include "content/media/MediaLibrary.h"
#include "engine/core/Asset.h"
#include "game/gameplay/catalogue/AudioReactions.h"

namespace lumora::content::story_audio {
namespace {

using Tarvix::Lumora::Audio::LocalizedAudio;
using Tarvix::Lumora::Audio::SimpleAudio;
using Tarvix::Lumora::Tools::Localisation::Lang;
using Tarvix::Lumora::Tools::Localisation::Data::LocalizedAudioClip;

template <class T>
T* Found(const std::string& name) {
    return engine::Assets::Find<T>(name);
}

// `clip` runs only when the asset is missing, and only before this returns, so callers may capture
// a string_view in it. An asset that is found comes back unchanged, whatever `clip` would have
// given; the name alone must therefore identify the content.
LocalizedAudio& Localized(const std::string& name, const std::function<engine::AudioClip*(Lang)>& clip) {
    if (auto* found = Found<LocalizedAudio>(name)) {
        return *found;
    }
    auto& audio = engine::Assets::Create<LocalizedAudio>(name);
    audio.enUS = clip(Lang::en);
    audio.de = clip(Lang::de);
    audio.frFR = clip(Lang::fr);
    audio.it = clip(Lang::it);
    audio.ko = clip(Lang::ko);
    audio.jp = clip(Lang::jp);
    audio.es = clip(Lang::es);
    audio.cn = clip(Lang::cn);
    return audio;
}

LocalizedAudioClip& Clips(const std::string& name, const std::function<engine::AudioClip*(Lang)>& clip) {
    if (auto* found = Found<LocalizedAudioClip>(name)) {
        return *found;
    }
    auto& clips = engine::Assets::Create<LocalizedAudioClip>(name);
    clips._en = clip(Lang::en);
    clips._de = clip(Lang::de);
    clips._fr = clip(Lang::fr);
    clips._it = clip(Lang::it);
    clips._ko = clip(Lang::ko);
    clips._jp = clip(Lang::jp);
    clips._es = clip(Lang::es);
    clips._cn = clip(Lang::cn);
    return clips;
}

}  // namespace

SimpleAudio& Once(std::string_view sound) {
    // The suffix separates the uses of one sound: "sfx_unlock" becomes "sfx_unlock once" here and
    // "sfx_unlock looping" in Looping.
    const std::string name = std::string(sound) + " once";
    if (auto* found = Found<SimpleAudio>(name)) {
        return *found;
    }
    auto& audio = engine::Assets::Create<SimpleAudio>(name);
    audio.clip = &Sound(sound);
    return audio;
}

LocalizedAudio& Spoken(std::string_view voice) {
    return Localized(std::string(voice) + " spoken", [voice](Lang lang) { return &Voice(lang, voice); });
}

LocalizedAudio& Looping(std::string_view sound) {
    // Fetched before the lookup, so the clip is requested even when the asset already exists.
    engine::AudioClip* clip = &Sound(sound);
    return Localized(std::string(sound) + " looping", [clip](Lang) { return clip; });
}

engine::Ref<Tarvix::Lumora::Reaction> PlayFX(std::string_view sound) {
    const std::string name = "PlaySound(" + std::string(sound) + ",FX)";
    if (auto* found = Found<Tarvix::Lumora::PlaySound>(name)) {
        return found;
    }
    auto& reaction = engine::Assets::Create<Tarvix::Lumora::PlaySound>(name);
    // Goes through Once, so the reaction shares its audio asset with direct users of the same
    // sound.
    reaction.audio = &Once(sound);
    reaction.songType = Tarvix::Lumora::Audio::AudioManager::SongType::FX;
    return &reaction;
}

LocalizedAudioClip& SpokenClip(std::string_view voice) {
    return Clips(std::string(voice) + " clips", [voice](Lang lang) { return &Voice(lang, voice); });
}

LocalizedAudioClip& SoundClip(std::string_view sound) {
    engine::AudioClip* clip = &Sound(sound);
    return Clips(std::string(sound) + " clips", [clip](Lang) { return clip; });
}

}  // namespace lumora::content::story_audio
