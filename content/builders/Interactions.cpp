/*
 * Builds interactions from the bottom up. The short functions create one condition or reaction
 * asset and return a Ref to it, OpenView and Then arrange reactions into lists, MakeInteraction
 * packs those lists into an interaction, and Touchable hangs finished interactions on an entity.
 * Nothing is checked or run while building: the functions only fill in fields, which the gameplay
 * classes read later.
 */
#include "content/builders/Interactions.h"

#include <fmt/format.h>

#include "engine/core/Asset.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "game/gameplay/ConditionCollection.h"
#include "game/gameplay/catalogue/AnimationReactions.h"
#include "game/gameplay/catalogue/Conditions.h"
#include "game/gameplay/catalogue/EntityReactions.h"
#include "game/gameplay/catalogue/FlagReactions.h"
#include "game/gameplay/catalogue/ItemReactions.h"
#include "game/gameplay/catalogue/TextReactions.h"

namespace lumora::content {
namespace {

namespace gameplay = Tarvix::Lumora;

gameplay::FlagValue::Value ValueOf(bool value) {
    return value ? gameplay::FlagValue::Value::True : gameplay::FlagValue::Value::False;
}

// Makes the asset name that FC and FS share: for a flag that prints as HandEnigmaSolved, "FC" with
// false gives "FC(HandEnigmaSolved,F)".
std::string Written(const char* what, Flag flag, bool value) {
    return fmt::format("{}({},{})", what, gameplay::ToString(flag), value ? "T" : "F");
}

}  // namespace

void NameGameLayers() {
    // Touchable calls this for each entity, so the name is looked up first and set only when it
    // does not yet lead to the expected layer.
    if (engine::LayerMask::NameToLayer(kInteractableLayerName) != kInteractableLayer) {
        engine::LayerMask::SetLayerName(kInteractableLayer, kInteractableLayerName);
    }
}

engine::Ref<gameplay::Condition> FC(Flag flag, bool expected) {
    auto& condition = engine::Assets::Create<gameplay::FlagChecker>(Written("FC", flag, expected));
    condition.flag = flag;
    condition.expectedValue = ValueOf(expected);
    return &condition;
}

// The asset name is composed from the item's name at this moment, so the item must be named before
// it is used here; the same goes for Get and Lost.
engine::Ref<gameplay::Condition> Use(gameplay::Item& item) {
    auto& condition = engine::Assets::Create<gameplay::UseItem>("Use(" + item.name + ")");
    condition.Item = &item;
    return &condition;
}

engine::Ref<gameplay::Reaction> FS(Flag flag, bool value) {
    auto& reaction = engine::Assets::Create<gameplay::FlagSet>(Written("FS", flag, value));
    reaction.flag = flag;
    reaction.value = ValueOf(value);
    return &reaction;
}

engine::Ref<gameplay::Reaction> FT(Flag flag) {
    auto& reaction =
        engine::Assets::Create<gameplay::FlagToggle>(fmt::format("FT({})", gameplay::ToString(flag)));
    reaction.flag = flag;
    return &reaction;
}

engine::Ref<gameplay::Reaction> Get(gameplay::Item& item) {
    auto& reaction = engine::Assets::Create<gameplay::GetItem>("Get(" + item.name + ")");
    reaction.item = &item;
    return &reaction;
}

engine::Ref<gameplay::Reaction> Lost(gameplay::Item& item) {
    auto& reaction = engine::Assets::Create<gameplay::LostItem>("Lost(" + item.name + ")");
    reaction._item = &item;
    return &reaction;
}

// Only the name is stored, so the entity need not exist yet when the reaction is written down.
engine::Ref<gameplay::Reaction> Toggle(const std::string& entityName) {
    auto& reaction = engine::Assets::Create<gameplay::EntityToggle>("Toggle(" + entityName + ")");
    reaction.objectName = entityName;
    return &reaction;
}

engine::Ref<gameplay::Reaction> Trig(const std::string& trigger) {
    auto& reaction = engine::Assets::Create<gameplay::AnimationTrigger>("Trig(" + trigger + ")");
    reaction.triggerName = trigger;
    return &reaction;
}

engine::Ref<gameplay::Reaction> Text(const std::string& input) {
    auto& reaction = engine::Assets::Create<gameplay::ChangeText>("Text(" + input + ")");
    // The input is kept as a localisation key, so it has to be a key of the text tables and not
    // the sentence to display.
    reaction.localizationKey = input;
    return &reaction;
}

engine::Ref<gameplay::Reaction> Destroy() {
    return &engine::Assets::Create<gameplay::DestroyEntity>("Destroy");
}

// For "Phone" this yields FS(InEnigma,T) followed by Toggle(PhoneRoot). The root is named rather
// than the view because the toggle acts on the first child of the entity it names.
Reactions OpenView(const std::string& puzzle) {
    return {FS(Flag::InEnigma, true), Toggle(puzzle + "Root")};
}

// Joins the lists end to end: parts of two and one reactions give a list of three, and an empty
// part adds nothing. The Refs are copied, so the result points to the same reaction assets as the
// parts.
Reactions Then(std::initializer_list<Reactions> parts) {
    Reactions all;
    for (const Reactions& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Branches go into the interaction in the order given, and the first that holds wins, so a narrow
// branch must stand before a broader one that would also hold.
gameplay::Interaction& MakeInteraction(const std::string& name, std::vector<Branch> branches,
                                       Reactions otherwise) {
    auto& interaction = engine::Assets::Create<gameplay::Interaction>(name);
    int index = 0;
    for (Branch& branch : branches) {
        // The index is raised before it is printed, so the collections of "Door" are named "Door
        // branch 1", "Door branch 2" and so on.
        auto& collection =
            engine::Assets::Create<gameplay::ConditionCollection>(fmt::format("{} branch {}", name, ++index));
        // The branches were passed by value, so their lists can be moved out here without emptying
        // a vector the caller still holds.
        collection.requiredConditions = std::move(branch.when);
        collection.reactionCollection._reactions = std::move(branch.then);
        interaction._conditionCollections.emplace_back(&collection);
    }
    interaction._defaultReactionCollection._reactions = std::move(otherwise);
    return interaction;
}

// Adds a new collider and a new BasicObject at each call, so call it once per entity. A null click
// or drop is stored as it is and stands for no interaction.
gameplay::BasicObject& Touchable(engine::Entity& entity, gameplay::Interaction* click,
                                 gameplay::Interaction* drop, engine::Vector3 size) {
    // The entity gets its layer by number below; naming the layer first lets code that looks it up
    // by name find the same one.
    NameGameLayers();
    entity.layer = kInteractableLayer;
    entity.AddComponent<engine::BoxCollider>().size = size;
    auto& object = entity.AddComponent<gameplay::BasicObject>();
    object._clickInteraction = click;
    object._dragInteraction = drop;
    return object;
}

}  // namespace lumora::content
