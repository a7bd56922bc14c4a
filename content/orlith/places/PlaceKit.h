#pragma once
// What the Orlith place recipes share: props drawn as pictures in the marker's space, sounds and
// voices as assets, the PlaySound reaction, and small animator controllers of named states.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "content/builders/Interactions.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/ui/UI.h"
#include "game/audio/AudioObject.h"
#include "game/audio/LocalizedAudio.h"
#include "game/enigmas/Token.h"
#include "game/enigmas/TokenSlot.h"

namespace lumora::content::orlith {

// A prop at `at` (metres, in the marker's space) drawn with the picture `picture` (a flat
// `fallback` colour while no picture has been drawn), `size` wide and high.
engine::Entity& Prop(const std::string& name, engine::Entity* parent, std::string_view picture,
                     engine::Vector3 at, engine::Vector2 size, engine::Color fallback);

// Places an interface entity at `at` from its parent's centre, `size` wide and high.
engine::RectTransform& Centred(engine::Entity& entity, engine::Vector2 at, engine::Vector2 size);
// A text that is not a key (a letter on a lock's button).
engine::Text& MakePlainLabel(const std::string& name, engine::Entity& parent, const std::string& text,
                             int fontSize = 64);
// A translated label centred at `at`, hidden when `shown` is false.
engine::Entity& Caption(const std::string& name, engine::Entity& parent, const std::string& key,
                        engine::Vector2 at, bool shown = true);

// A board of numbered tokens in a puzzle view: "<panel>" holds the slots "<slotPrefix>1".. in a
// row (a box collider tagged "TokenSlot" each, slot i expecting expected[i]) and the tray "<tray>"
// with the draggable tokens "<tokenPrefix>1".. (token i numbered i + 1, drawn with pictures[i]) in
// a row below.
struct TokenBoardSettings {
    std::string panel;
    std::string tray;
    std::string slotPrefix;
    std::string tokenPrefix;
    std::vector<std::uint32_t> expected;
    std::vector<std::string> pictures;
};
struct TokenBoard {
    std::vector<engine::Ref<Tarvix::Lumora::TokenSlot>> slots;
    std::vector<engine::Ref<Tarvix::Lumora::Token>> tokens;
};
TokenBoard BuildTokenBoard(engine::Entity& view, const TokenBoardSettings& settings);

// The generated sound `name` as a sound asset, made once.
Tarvix::Lumora::Audio::SimpleAudio& SoundAsset(std::string_view name);
// The voice line `name` in the eight languages, made once.
Tarvix::Lumora::Audio::LocalizedAudio& VoiceAsset(std::string_view name);
// Plays the sound on a free effect source.
engine::Ref<Tarvix::Lumora::Reaction> PlaySound(std::string_view name);

// One state of a controller: its clip lasts `seconds` (0: no clip), with events at given times.
struct StateSettings {
    std::string name;
    float seconds = 0;
    std::vector<std::pair<float, std::string>> events{};
};

// A controller whose states follow one another: `trigger` leaves the first, each later state
// passes to the next at its end.
engine::AnimatorController& Sequence(const std::string& name, const std::string& trigger,
                                     const std::vector<StateSettings>& states);
engine::Animator& Animate(engine::Entity& entity, engine::AnimatorController& controller);

}  // namespace lumora::content::orlith
