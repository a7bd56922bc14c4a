#pragma once
// The player's sound: the SDL output when a sound device opens, else silence with one warning
// saying why, so that a machine without sound still plays the game.

#include <string>

namespace lumora::frontend {

// Installs the engine's audio output; false when the game goes on silent.
bool InstallSoundOutput(const std::string& packagedFolder);

}  // namespace lumora::frontend
