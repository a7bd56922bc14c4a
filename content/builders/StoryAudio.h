#pragma once
// The sound assets of the story scenes of both scenarios (game scenes, intros, epilogues), made once
// from the generated media and found by name: plain sounds, voices spoken in each language, and
// loops that keep looping on their source.

#include <string_view>

#include "game/audio/AudioObject.h"
#include "game/audio/LocalizedAudio.h"
#include "game/gameplay/Reaction.h"
#include "game/localisation/LocalizedData.h"

namespace lumora::content::story_audio {

// "sfx_unlock" played once.
Tarvix::Lumora::Audio::SimpleAudio& Once(std::string_view sound);
// The voice line `voice` ("vo_letter1") in each of the eight languages.
Tarvix::Lumora::Audio::LocalizedAudio& Spoken(std::string_view voice);
// The same sound in all eight languages: played by an automatic player it keeps the looping of its
// source.
Tarvix::Lumora::Audio::LocalizedAudio& Looping(std::string_view sound);
// The reaction that plays `sound` once on an effect source ("PlaySound(sfx_unlock,FX)").
engine::Ref<Tarvix::Lumora::Reaction> PlayFX(std::string_view sound);
// The voice line `voice` as a clip per language, for the one-shot players of the markers.
Tarvix::Lumora::Tools::Localisation::Data::LocalizedAudioClip& SpokenClip(std::string_view voice);
// The same sound as a clip in every language.
Tarvix::Lumora::Tools::Localisation::Data::LocalizedAudioClip& SoundClip(std::string_view sound);

}  // namespace lumora::content::story_audio
