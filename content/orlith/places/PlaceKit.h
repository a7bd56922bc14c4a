#pragma once
// What the Orlith place recipes share beyond the common place kit: captions of puzzle views and
// voice lines as assets.

#include <string>
#include <string_view>

#include "content/builders/PlaceKit.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "game/audio/LocalizedAudio.h"

namespace lumora::content::orlith {

// A translated label centred at `at`, hidden when `shown` is false.
engine::Entity& Caption(const std::string& name, engine::Entity& parent, const std::string& key,
                        engine::Vector2 at, bool shown = true);

// The voice line `name` in the eight languages, made once.
Tarvix::Lumora::Audio::LocalizedAudio& VoiceAsset(std::string_view name);

}  // namespace lumora::content::orlith
