#pragma once
// What the place recipes of both scenarios share: props drawn as pictures in the marker's space,
// interface labels and boards of tokens in puzzle views, sounds as assets, the PlaySound reaction,
// and small animator controllers of named states.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/builders/Interactions.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/ui/ui.h"
#include "game/audio/AudioObject.h"
#include "game/enigmas/Token.h"
#include "game/enigmas/TokenSlot.h"

namespace lumora::content {

// A prop at `at` (metres, in the marker's space) drawn with the picture `picture` (a flat
// `fallback` colour while no picture has been drawn), `size` wide and high.
engine::Entity& Prop(const std::string& name, engine::Entity* parent, std::string_view picture,
                     engine::Vector3 at, engine::Vector2 size, engine::Color fallback);

// A text that is not a key (a letter on a lock's button).
engine::Text& MakePlainLabel(const std::string& name, engine::Entity& parent, const std::string& text,
                             int fontSize = 64);

// Places an interface entity at `at` from its parent's centre, `size` wide and high, whatever
// anchors it was made with.
engine::RectTransform& Centred(engine::Entity& entity, engine::Vector2 at, engine::Vector2 size);

// A board of numbered tokens in a puzzle view: "<panel>" holds the slots "<slotPrefix>1".. (a box
// collider tagged "TokenSlot" each, slot i expecting expected[i]) in a row, and its tray
// "<tray>" the draggable tokens "<tokenPrefix>1".. (token i numbered i + 1, drawn with
// pictures[i]) in a row below.
struct TokenBoardSettings {
    std::string panel;
    std::string tray;
    std::string slotPrefix;
    std::string tokenPrefix;
    std::vector<std::uint32_t> expected;
    std::vector<std::string> pictures;
    std::string goodSound = "sfx_token_good";
    std::string wrongSound = "sfx_token_wrong";
};
struct TokenBoard {
    std::vector<Tarvix::Lumora::TokenSlot*> slots;
    std::vector<Tarvix::Lumora::Token*> tokens;
};
TokenBoard BuildTokenBoard(engine::Entity& view, const TokenBoardSettings& settings);

// The generated sound `name` as a sound asset, made once.
Tarvix::Lumora::Audio::SimpleAudio& SoundAsset(std::string_view name);
// Plays the sound on a free effect source.
engine::Ref<Tarvix::Lumora::Reaction> PlaySound(std::string_view name);

// One state of a controller: its clip lasts `seconds` (0: no clip), with events at given times.
struct StateSettings {
    std::string name;
    float seconds = 0;
    std::vector<std::pair<float, std::string>> events{};
};

// A controller whose states follow one another: `trigger` (a trigger parameter) leaves the first,
// each later state passes to the next at its end; `loopBack` makes the last return to the first.
engine::AnimatorController& Sequence(const std::string& name, const std::string& trigger,
                                     const std::vector<StateSettings>& states, bool loopBack = false);
engine::Animator& Animate(engine::Entity& entity, engine::AnimatorController& controller);

}  // namespace lumora::content
