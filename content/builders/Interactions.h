#pragma once
// Interactions written as data, in the notation of the content tables:
//
//   Touchable(entity, Click({Branch({FC(Flag::HandEnigmaSolved, false)}, OpenView("Phone"))}));
//
// Conditions: FC (flag check), Use (the item dropped). Reactions: FS (flag set), FT (flag toggle),
// Get, Lost, Toggle (the first child of a named entity), Trig (an animator trigger), Text (a word
// for the dialog bar), Destroy. OpenView(P) opens the puzzle view "<P>Root" > "<P>": it sets
// InEnigma and shows the view. Each call makes its own asset, named as it is written.

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "game/gameplay/BasicObject.h"
#include "game/gameplay/Condition.h"
#include "game/gameplay/FlagsManager.h"
#include "game/gameplay/Interaction.h"
#include "game/gameplay/Item.h"
#include "game/gameplay/Reaction.h"

namespace lumora::content {

using Flag = Tarvix::Lumora::FlagsManager::Flag;
using Conditions = std::vector<engine::Ref<Tarvix::Lumora::Condition>>;
using Reactions = std::vector<engine::Ref<Tarvix::Lumora::Reaction>>;

// The layer of every touchable 3D thing, so that both touches and dropped items reach it.
inline constexpr const char* kInteractableLayerName = "Interactable";
inline constexpr int kInteractableLayer = 8;
// Names the game's layers; safe to call again.
void NameGameLayers();

engine::Ref<Tarvix::Lumora::Condition> FC(Flag flag, bool expected);
engine::Ref<Tarvix::Lumora::Condition> Use(Tarvix::Lumora::Item& item);

engine::Ref<Tarvix::Lumora::Reaction> FS(Flag flag, bool value);
engine::Ref<Tarvix::Lumora::Reaction> FT(Flag flag);
engine::Ref<Tarvix::Lumora::Reaction> Get(Tarvix::Lumora::Item& item);
engine::Ref<Tarvix::Lumora::Reaction> Lost(Tarvix::Lumora::Item& item);
engine::Ref<Tarvix::Lumora::Reaction> Toggle(const std::string& entityName);
engine::Ref<Tarvix::Lumora::Reaction> Trig(const std::string& trigger);
engine::Ref<Tarvix::Lumora::Reaction> Text(const std::string& input);
engine::Ref<Tarvix::Lumora::Reaction> Destroy();
Reactions OpenView(const std::string& puzzle);

// Reactions and lists of reactions, run in the order written.
Reactions Then(std::initializer_list<Reactions> parts);

// One branch: when every condition holds, its reactions run.
struct Branch {
    Conditions when;
    Reactions then;
};

// The first branch that holds runs; else the default reactions.
Tarvix::Lumora::Interaction& MakeInteraction(const std::string& name, std::vector<Branch> branches,
                                             Reactions otherwise = {});

// Makes the entity a touchable 3D thing: a box collider of `size` on the Interactable layer and a
// BasicObject running `click` when touched and `drop` when an item is dropped on it (either may be
// absent).
Tarvix::Lumora::BasicObject& Touchable(engine::Entity& entity, Tarvix::Lumora::Interaction* click,
                                       Tarvix::Lumora::Interaction* drop = nullptr,
                                       engine::Vector3 size = {0.1f, 0.1f, 0.02f});

}  // namespace lumora::content
