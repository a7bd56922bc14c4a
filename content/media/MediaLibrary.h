#pragma once
// The sounds, voices and pictures made at build time, as assets found by name: content asks for
// "sfx_drag" and gets the clip made from its recipe, with the length read from the file itself.

#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "game/localisation/LangEnum.h"

namespace lumora::content {

// The folder of generated media (media/ in the build tree unless set); empty when none were made.
// A setting of the program, not game state: it survives runtime resets.
const std::string& MediaFolder();
void SetMediaFolder(std::string folder);
// The media folder for a program whose packaged files are in `packagedFolder`: its media/ when
// that exists (an installed game: share/lumora/media), else the folder the build made.
std::string MediaFolderBeside(const std::string& packagedFolder);

// media/sounds/<name>.wav. A sound that was not made plays nothing for one second and says so once.
engine::AudioClip& Sound(std::string_view name);
// media/voices/<lang>/<name>.wav, the line spoken from that language's own text.
engine::AudioClip& Voice(Tarvix::Lumora::Tools::Localisation::Lang lang, std::string_view name);
// media/pictures/<name>.png when it was made, otherwise a plain `fallback` rectangle of that size.
engine::Sprite& Picture(std::string_view name, float width, float height,
                        engine::Color fallback = {0.35f, 0.27f, 0.2f, 1});

// The same picture as a flat thing in the world, `metres` wide and high (augmented content on a
// card): a sprite of its own for that size, so the picture's other uses keep theirs.
engine::Sprite& WorldPicture(std::string_view name, engine::Vector2 metres,
                             engine::Color fallback = {0.35f, 0.27f, 0.2f, 1});

// Seconds of sound in a WAV file, or nothing when the file is missing or not a WAV.
std::optional<float> WavSeconds(const std::string& path);

}  // namespace lumora::content
