/*
 * Builds the game's scenes in the combinations its scenes manager lists and collects, as lines of
 * text, what is wrong with their content. Run first loads the boot scene to read the catalogue,
 * then rebuilds each registered scene with its dependencies and walks the result into one Build, a
 * flat view of entities, names and interaction branches. The checks on built scenes read that
 * Build and append to one shared list, from which Run drops repeats at the end. A Build holds raw
 * pointers into the running scenes, so it must not outlive the next runtime reset. The language
 * files are checked apart from this, from text alone, and need no scene.
 */
#include "tests/content/checker/ContentChecker.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "content/SceneNames.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Asset.h"
#include "engine/core/Entity.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/Files.h"
#include "game/ar/AugmentedContent.h"
#include "game/ar/CameraSwap.h"
#include "game/core/ScenesManager.h"
#include "game/enigmas/AnimationEventGetLetter.h"
#include "game/enigmas/Enigma.h"
#include "game/enigmas/GetItemAfterAnim.h"
#include "game/enigmas/LetterSlot.h"
#include "game/enigmas/OpenClock.h"
#include "game/enigmas/RingSlot.h"
#include "game/enigmas/TrapdoorEvents.h"
#include "game/gameplay/ConditionCollection.h"
#include "game/gameplay/Interactable.h"
#include "game/gameplay/Interaction.h"
#include "game/gameplay/Inventory.h"
#include "game/gameplay/Item.h"
#include "game/gameplay/catalogue/AnimationReactions.h"
#include "game/gameplay/catalogue/Conditions.h"
#include "game/gameplay/catalogue/EntityReactions.h"
#include "game/gameplay/catalogue/FlagReactions.h"
#include "game/gameplay/catalogue/ItemReactions.h"
#include "game/gameplay/catalogue/PuzzleReactions.h"
#include "game/gameplay/catalogue/TextReactions.h"
#include "game/localisation/CSVReader.h"
#include "game/localisation/LangEnum.h"
#include "game/ui/DialogBar.h"

namespace lumora_tests::checker {
namespace {

namespace gameplay = Tarvix::Lumora;
namespace localisation = Tarvix::Lumora::Tools::Localisation;
using Flag = gameplay::FlagsManager::Flag;

// Each language here stands for one CSV file that must exist and hold the requested keys. A
// language left out of this list is not checked.
constexpr localisation::Lang kLanguages[] = {
    localisation::Lang::en, localisation::Lang::de, localisation::Lang::fr, localisation::Lang::it,
    localisation::Lang::ko, localisation::Lang::jp, localisation::Lang::es, localisation::Lang::cn};
// Three characters: a quote, a comma and a quote, the boundary between the key and its text in a
// line of a language file.
constexpr const char* kSeparator = "\",\"";

// ---------------------------------------------------------------------------------------------
// What was built: every entity of the scenes loaded together, and every branch of every touchable.

std::string PathOf(const engine::Entity& entity) {
    // Built from the leaf upwards by putting each parent in front, so a child C of B under root A
    // reads "A > B > C".
    std::string path = entity.name;
    for (const engine::Transform* up = entity.transform().parent(); up != nullptr; up = up->parent()) {
        path = up->entity().name + " > " + path;
    }
    return path;
}

// "[check] "Scene" / "Root > Child": what".
std::string Line(std::string_view check, const engine::Entity* entity, const std::string& what) {
    // Problems that belong to the game's own code have no entity to point at, so they carry the
    // check's name alone.
    if (entity == nullptr) {
        return fmt::format("[{}] {}", check, what);
    }
    return fmt::format("[{}] \"{}\" / \"{}\": {}", check, entity->scene().name(), PathOf(*entity), what);
}

// One way an interaction can end: the conditions of one collection with the reactions that follow
// them, or the default reactions with no conditions. The pointers are borrowed from the loaded
// scenes. Because a default branch has an empty `when`, the tool walk treats it as able to run at
// any time.
struct Branch {
    engine::Entity* caller = nullptr;
    const char* gesture = "click";  // "click" or "drop"
    std::string interaction;
    std::vector<gameplay::Condition*> when;
    std::vector<gameplay::Reaction*> then;
    bool isDefault = false;
};

// Drops the references that resolve to nothing and keeps the order of the rest, so the checks can
// use the pointers without testing them. The order matters for reactions, which the tool walk
// applies one after the other.
template <class T>
std::vector<T*> Live(const std::vector<engine::Ref<T>>& refs) {
    std::vector<T*> live;
    for (const auto& ref : refs) {
        if (T* object = ref.Get()) {
            live.push_back(object);
        }
    }
    return live;
}

// Appends one branch for each live condition collection and then one for the default reactions,
// even if that default is empty. An interaction with two collections therefore yields three
// branches. A touchable without an interaction for this gesture adds nothing.
void AddBranches(std::vector<Branch>& branches, engine::Entity& caller, const char* gesture,
                 gameplay::Interaction* interaction) {
    if (interaction == nullptr) {
        return;
    }
    for (gameplay::ConditionCollection* collection : Live(interaction->_conditionCollections)) {
        branches.push_back({&caller, gesture, interaction->name, Live(collection->requiredConditions),
                            Live(collection->reactionCollection._reactions), false});
    }
    branches.push_back({&caller,
                        gesture,
                        interaction->name,
                        {},
                        Live(interaction->_defaultReactionCollection._reactions),
                        true});
}

// The snapshot that the checks share. `byName` is a multimap because duplicate names are one of
// the faults looked for, and a plain map would hide them. `All` searches the entities again on
// each call and returns components in walk order, so "the first one found" means the same thing on
// every run.
struct Build {
    std::vector<engine::Entity*> entities;  // scene load order, hierarchy order
    std::multimap<std::string, engine::Entity*> byName;
    std::vector<Branch> branches;

    template <class T>
    std::vector<T*> All() const {
        std::vector<T*> found;
        for (engine::Entity* entity : entities) {
            for (T* component : entity->GetComponents<T>()) {
                found.push_back(component);
            }
        }
        return found;
    }
};

// Parents come before their children, and inactive entities are recorded like active ones. Both
// the lookup check and the reward search need the inactive ones, since a closed puzzle view is
// switched off until content shows it.
void Walk(engine::Entity& entity, Build& build) {
    build.entities.push_back(&entity);
    build.byName.emplace(entity.name, &entity);
    for (std::size_t i = 0; i < entity.childCount(); ++i) {
        Walk(entity.GetChild(i), build);
    }
}

Build WalkLoadedScenes() {
    Build build;
    for (engine::SceneState* scene : engine::Runtime::Instance().ScenesForSearch()) {
        for (const auto& root : scene->roots) {
            Walk(*root, build);
        }
    }
    // Branches are gathered only after all scenes have been walked, because `All` reads the
    // finished entity list.
    for (gameplay::Interactable* touchable : build.All<gameplay::Interactable>()) {
        AddBranches(build.branches, touchable->entity(), "click", touchable->_clickInteraction.Get());
        AddBranches(build.branches, touchable->entity(), "drop", touchable->_dragInteraction.Get());
    }
    return build;
}

// Names a reaction in problem texts. CheckLookups also uses this text to recognise repeats, so two
// reactions that read the same here, on the same caller and with the same name looked up, are
// reported once.
std::string Describe(const Branch& branch, const gameplay::Reaction& reaction) {
    return fmt::format("{} \"{}\"{}: {} ({})", branch.gesture, branch.interaction,
                       branch.isDefault ? " (default)" : "", reaction.name, reaction.TypeName());
}

// ---------------------------------------------------------------------------------------------
// Names looked up.

struct Lookup {
    std::string name;
    engine::Entity* caller = nullptr;  // none for the game code's own lookups
    std::string by;
    bool switchesFirstChild = false;
};

// Translates reactions, state behaviours and some game components into the names they will search
// for. Names that stand as literals here repeat what the game code searches for, so they have to
// change together with it. Equal lookups may be listed several times; CheckLookups drops them.
std::vector<Lookup> Lookups(const Build& build) {
    std::vector<Lookup> lookups;
    std::vector<std::string> fingers;
    // The finger names are collected first because every ring reaction may search for each of
    // them. With four ring slots, one such reaction adds five lookups: its caller and the four
    // fingers.
    for (const gameplay::RingSlot* slot : build.All<gameplay::RingSlot>()) {
        fingers.emplace_back(::ToString(slot->_finger));
    }
    for (const Branch& branch : build.branches) {
        for (gameplay::Reaction* reaction : branch.then) {
            const std::string by = Describe(branch, *reaction);
            if (auto* toggle = dynamic_cast<gameplay::EntityToggle*>(reaction)) {
                lookups.push_back({toggle->objectName, branch.caller, by, true});
            } else if (auto* parent = dynamic_cast<gameplay::ChangeEntityParent*>(reaction)) {
                // The caller is searched for by its own name too. It surely exists, so what this
                // can reveal is a second entity with the same name, which could be picked in its
                // place.
                lookups.push_back({branch.caller->name, branch.caller, by});
                lookups.push_back({parent->parentTarget, branch.caller, by});
            } else if (dynamic_cast<gameplay::SetRingToNexFinger*>(reaction) != nullptr) {
                lookups.push_back({branch.caller->name, branch.caller, by});
                for (const std::string& finger : fingers) {
                    lookups.push_back({finger, branch.caller, by + ", finger"});
                }
            }
        }
    }
    for (const Inventory* inventory : build.All<Inventory>()) {
        // The rule is in force only where a reward is set, so an inventory without one asks for no
        // names.
        if (inventory->bedroomEnigmaReward) {
            lookups.push_back({Inventory::kChamberName, nullptr, "the inventory's bedroom rule"});
            lookups.push_back({Inventory::kArCameraName, nullptr, "the inventory's bedroom rule"});
        }
    }
    // State behaviours name entities too: the clock's opening shows the repair view by name.
    for (const engine::Animator* animator : build.All<engine::Animator>()) {
        const engine::AnimatorController* controller = animator->runtimeAnimatorController.Get();
        if (controller == nullptr) {
            continue;
        }
        for (const engine::AnimatorState& state : controller->baseLayer.states) {
            for (const engine::StateMachineBehaviourFactory& make : state.behaviours) {
                // The name to search for is stored in the behaviour, so one is made just to read
                // it. It is destroyed at the end of this pass; the lookup keeps its own copy of
                // the name. An empty factory gives no behaviour and is passed over.
                const std::unique_ptr<engine::StateMachineBehaviour> behaviour = make ? make() : nullptr;
                if (const auto* open = dynamic_cast<const OpenClock*>(behaviour.get())) {
                    lookups.push_back({open->repairEnigma, &animator->entity(),
                                       fmt::format("OpenClock of the state \"{}\"", state.name)});
                }
            }
        }
    }
    // One lookup is enough however many such components exist, since they would all search for the
    // same name.
    if (!build.All<TrapdoorEvents>().empty()) {
        lookups.push_back({"Marker 12 - Trapdoor", nullptr, "TrapdoorEvents.LaunchFinalEnigma"});
    }
    if (!build.All<gameplay::CameraSwap>().empty()) {
        lookups.push_back({"Camera Frame Renderer", nullptr, "CameraSwap"});
    }
    return lookups;
}

// Entities that content switches on: the first child of every entity some EntityToggle names.
std::set<const engine::Entity*> SwitchedByContent(const Build& build) {
    // Each entity sharing the toggled name contributes its first child, and the direction of the
    // toggle is not looked at. An entity in this set may start inactive without being reported,
    // because some branch can change its state.
    std::set<const engine::Entity*> switched;
    for (const Branch& branch : build.branches) {
        for (gameplay::Reaction* reaction : branch.then) {
            if (auto* toggle = dynamic_cast<gameplay::EntityToggle*>(reaction)) {
                auto [first, last] = build.byName.equal_range(toggle->objectName);
                for (auto it = first; it != last; ++it) {
                    if (it->second->childCount() > 0) {
                        switched.insert(&it->second->GetChild(0));
                    }
                }
            }
        }
    }
    return switched;
}

// The first entity on the way up from `target` that may be off while `caller` is touched: inactive
// and never switched on by content, or an augmented content shown only while its own marker is
// tracked; a part shared with the caller is on whenever the caller is.
const engine::Entity* HiddenPart(const engine::Entity& target, const engine::Entity* caller,
                                 const std::set<const engine::Entity*>& switched) {
    // The caller's line, from itself up to its root, is gathered before the climb from the target.
    // For a caller "A > B" and a target "A > C > D", the climb tests D and C and stops at A with
    // nothing hidden. Without a caller the set is empty and the climb goes on to the root.
    std::set<const engine::Entity*> callerLine;
    for (const engine::Entity* up = caller; up != nullptr;
         up = up->transform().parent() != nullptr ? &up->transform().parent()->entity() : nullptr) {
        callerLine.insert(up);
    }
    for (const engine::Entity* up = &target; up != nullptr;
         up = up->transform().parent() != nullptr ? &up->transform().parent()->entity() : nullptr) {
        // This test has to come before the other two. A caller and a target under the same marker
        // share its augmented content, which would otherwise be returned as hidden although the
        // caller can only be touched while it is shown.
        if (callerLine.contains(up)) {
            return nullptr;
        }
        const bool off = !up->activeSelf() && !switched.contains(up);
        // Marker tracking is weighed only against a touched caller. For the game code's own
        // lookups nothing says which marker is in view at that moment, so only inactive entities
        // count.
        const bool tracked = caller != nullptr && up->GetComponent<::AugmentedContent>() != nullptr;
        if (off || tracked) {
            return up;
        }
    }
    return nullptr;
}

// Judges each lookup by how many entities bear the name. None or several is reported and ends that
// lookup, because only a single match gives one definite entity whose child and visibility can be
// examined.
void CheckLookups(const Build& build, Problems& problems) {
    const std::set<const engine::Entity*> switched = SwitchedByContent(build);
    std::set<std::pair<std::string, const engine::Entity*>> seen;
    for (const Lookup& lookup : Lookups(build)) {
        // The line break keeps the two parts of the key apart, so "ab" with "c" and "a" with "bc"
        // stay different. The caller is part of the key, so the same fault on two entities is
        // reported for both.
        if (!seen.emplace(lookup.name + "\n" + lookup.by, lookup.caller).second) {
            continue;
        }
        auto [first, last] = build.byName.equal_range(lookup.name);
        const auto count = std::distance(first, last);
        if (count == 0) {
            problems.push_back(
                Line("lookup", lookup.caller,
                     fmt::format("{} looks up \"{}\", and no entity has that name", lookup.by, lookup.name)));
            continue;
        }
        if (count > 1) {
            std::vector<std::string> where;
            for (auto it = first; it != last; ++it) {
                where.push_back(
                    fmt::format("\"{}\" / \"{}\"", it->second->scene().name(), PathOf(*it->second)));
            }
            problems.push_back(Line("lookup", lookup.caller,
                                    fmt::format("{} looks up \"{}\", which {} entities share: {}", lookup.by,
                                                lookup.name, count, fmt::join(where, ", "))));
            continue;
        }
        if (lookup.switchesFirstChild && first->second->childCount() == 0) {
            problems.push_back(Line("lookup", lookup.caller,
                                    fmt::format("{} switches the first child of \"{}\", which has none",
                                                lookup.by, lookup.name)));
        }
        // A lookup can be reported twice, once for a missing child and once for being hidden,
        // since the two faults are independent.
        if (const engine::Entity* hidden = HiddenPart(*first->second, lookup.caller, switched)) {
            problems.push_back(
                Line("lookup", lookup.caller,
                     fmt::format(
                         "{} looks up \"{}\", which is not active then (\"{}\" / \"{}\" is {})", lookup.by,
                         lookup.name, hidden->scene().name(), PathOf(*hidden),
                         hidden->activeSelf() ? "shown only while its own marker is tracked" : "inactive")));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Dialog bar inputs.

void CheckTexts(const Build& build, Problems& problems) {
    for (const Branch& branch : build.branches) {
        for (gameplay::Reaction* reaction : branch.then) {
            // Empty means the reaction sends nothing to the dialog bar. A reaction that sends an
            // empty string still has a value here and is checked like any other.
            std::optional<std::string> input;
            if (auto* text = dynamic_cast<gameplay::ChangeText*>(reaction)) {
                input = text->localizationKey;
            } else if (auto* delayed = dynamic_cast<gameplay::ChangeTextDelayed*>(reaction)) {
                input = delayed->_key;
            }
            // The comparison relies on KeyFor answering "Nothing" for input it does not know. If
            // that fallback is renamed, this check falls silent without failing.
            if (input && DialogBar::KeyFor(*input) == "Nothing") {
                problems.push_back(Line("dialog", branch.caller,
                                        fmt::format("{} sends \"{}\", which the dialog bar's table does not "
                                                    "know: the bar shows \"Nothing\"",
                                                    Describe(branch, *reaction), *input)));
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Items: what is used must be given somewhere; the tool row must never overflow.

std::vector<gameplay::Item*> AnimationEventItems(const engine::Entity& entity) {
    // Collects the items passed as arguments of animation events, over all clips of the base
    // layer. Event arguments of another kind, and assets that are not items, are passed over. The
    // same item is listed again for each event that carries it, which does no harm because both
    // callers ignore repeats.
    std::vector<gameplay::Item*> items;
    for (const engine::Animator* animator : entity.GetComponents<engine::Animator>()) {
        const engine::AnimatorController* controller = animator->runtimeAnimatorController.Get();
        if (controller == nullptr) {
            continue;
        }
        for (const engine::AnimatorState& state : controller->baseLayer.states) {
            if (const engine::AnimationClip* clip = state.clip.Get()) {
                for (const engine::AnimationEvent& event : clip->events) {
                    if (const auto* asset = std::get_if<engine::Asset*>(&event.argument)) {
                        if (auto* item = dynamic_cast<gameplay::Item*>(*asset)) {
                            items.push_back(item);
                        }
                    }
                }
            }
        }
    }
    return items;
}

// What an entity gives once its animation plays: the teddy's item, the niche's letter.
std::vector<gameplay::Item*> GivenByAnimation(const engine::Entity& entity) {
    std::vector<gameplay::Item*> items;
    for (const GetItemAfterAnim* giver : entity.GetComponents<GetItemAfterAnim>()) {
        if (gameplay::Item* item = giver->_item.Get()) {
            items.push_back(item);
        }
    }
    // Items in animation events count only if the entity also has the component that hands them
    // over; without it the events are not taken as giving anything.
    if (entity.GetComponent<gameplay::AnimationEventGetLetter>() != nullptr) {
        for (gameplay::Item* item : AnimationEventItems(entity)) {
            items.push_back(item);
        }
    }
    return items;
}

// The rewards of the puzzles a toggle shows.
std::vector<gameplay::Item*> RewardsShownBy(const Build& build, const std::string& name) {
    // Searches below every entity with the given name, so a puzzle counts wherever it sits in the
    // view. A name that matches nothing gives an empty list, and the fault itself is left to
    // CheckLookups.
    std::vector<gameplay::Item*> rewards;
    auto [first, last] = build.byName.equal_range(name);
    for (auto it = first; it != last; ++it) {
        for (const gameplay::Enigma* enigma : it->second->GetComponentsInChildren<gameplay::Enigma>(true)) {
            if (gameplay::Item* reward = enigma->reward.Get()) {
                rewards.push_back(reward);
            }
        }
    }
    return rewards;
}

// The first inventory in walk order that has a reward decides. Null means that no bedroom rule
// applies in this build.
gameplay::Item* BedroomReward(const Build& build) {
    for (const Inventory* inventory : build.All<Inventory>()) {
        if (gameplay::Item* reward = inventory->bedroomEnigmaReward.Get()) {
            return reward;
        }
    }
    return nullptr;
}

// Works in two passes: first everything these scenes can give, from reactions, puzzle rewards,
// animations and the bedroom rule, then everything they use or take. Order of play is not
// considered here, so an item given only after it is needed still passes. The sources must match
// the ones CheckToolCount hands out, or the two checks will disagree on what the player can own.
void CheckObtainable(const Build& build, Problems& problems) {
    std::set<const gameplay::Item*> given;
    for (const Branch& branch : build.branches) {
        for (gameplay::Reaction* reaction : branch.then) {
            if (auto* get = dynamic_cast<gameplay::GetItem*>(reaction)) {
                given.insert(get->item.Get());
            }
        }
    }
    for (const gameplay::Enigma* enigma : build.All<gameplay::Enigma>()) {
        given.insert(enigma->reward.Get());
    }
    for (const engine::Entity* entity : build.entities) {
        for (gameplay::Item* item : GivenByAnimation(*entity)) {
            given.insert(item);
        }
    }
    given.insert(BedroomReward(build));
    // Reactions and puzzles without an item have put null into the set. It is removed so that null
    // does not count as something given.
    given.erase(nullptr);

    for (const Branch& branch : build.branches) {
        for (gameplay::Condition* condition : branch.when) {
            if (auto* use = dynamic_cast<gameplay::UseItem*>(condition)) {
                const gameplay::Item* item = use->Item.Get();
                if (item == nullptr) {
                    problems.push_back(Line("items", branch.caller,
                                            fmt::format("{} \"{}\": {} names no item", branch.gesture,
                                                        branch.interaction, condition->name)));
                } else if (!given.contains(item)) {
                    problems.push_back(
                        Line("items", branch.caller,
                             fmt::format("{} \"{}\" needs \"{}\", which nothing in these scenes gives",
                                         branch.gesture, branch.interaction, item->name)));
                }
            }
        }
        for (gameplay::Reaction* reaction : branch.then) {
            if (auto* lost = dynamic_cast<gameplay::LostItem*>(reaction)) {
                const gameplay::Item* item = lost->_item.Get();
                // A null item is no fault here: such a reaction takes whichever item its branch
                // used, as the tool walk also assumes.
                if (item != nullptr && !given.contains(item)) {
                    problems.push_back(
                        Line("items", branch.caller,
                             fmt::format("{} takes \"{}\", which nothing in these scenes gives",
                                         Describe(branch, *reaction), item->name)));
                }
            }
        }
    }
}

// A greedy walk through the scenario: every branch whose conditions can hold runs once, a branch
// that takes an item before any that gives one, so the player uses each tool as soon as possible.
// Flags that only the game's code sets count as met (no path through the puzzles is modelled);
// puzzles count as solved as soon as their view is shown. What it reports is the peak of tools
// held at once on that walk.
void CheckToolCount(const Build& build, Problems& problems) {
    // Has to be complete before the walk starts, because canRun tells flags that content controls
    // from those it does not by looking here. A flag set by the very last branch must already hold
    // back the first branch that waits for it.
    std::set<Flag> contentFlags;
    for (const Branch& branch : build.branches) {
        for (gameplay::Reaction* reaction : branch.then) {
            if (auto* set = dynamic_cast<gameplay::FlagSet*>(reaction)) {
                contentFlags.insert(set->flag);
            } else if (auto* toggle = dynamic_cast<gameplay::FlagToggle*>(reaction)) {
                contentFlags.insert(toggle->flag);
            }
        }
    }
    // A flag without an entry reads as false, so content flags start out false. A branch that
    // expects true waits until another has set the flag, while one that expects false can run at
    // once.
    std::map<Flag, bool> flags;
    std::vector<const gameplay::Item*> held;  // in the order taken
    // Items are remembered even after they are taken away, so each is handed out once at most.
    // Otherwise a used tool could come back through a second source and raise the count.
    std::set<const gameplay::Item*> everGiven;
    gameplay::Item* bedroomReward = BedroomReward(build);
    std::size_t peak = 0;
    std::vector<std::string> atPeak;
    const engine::Entity* peakEntity = nullptr;

    const auto holds = [&](const gameplay::Item* item) {
        return std::find(held.begin(), held.end(), item) != held.end();
    };
    const auto toolsHeld = [&] {
        std::vector<std::string> names;
        for (const gameplay::Item* item : held) {
            if (item->type == gameplay::ItemType::TOOL) {
                names.push_back(item->name);
            }
        }
        return names;
    };
    // The only place where the held list grows, and so the only place where the peak is measured.
    // Null and items given before are ignored.
    const auto give = [&](gameplay::Item* item, const engine::Entity* where) {
        if (item == nullptr || everGiven.contains(item)) {
            return;
        }
        everGiven.insert(item);
        held.push_back(item);
        // Once the doll and the music box are held together, the reward is added straight away and
        // both stay in the list. It goes in before the tools are counted, so a reward that is a
        // tool is part of this peak. `everGiven` stops the rule from firing again.
        if (bedroomReward != nullptr && !everGiven.contains(bedroomReward)) {
            const auto named = [&](const char* name) {
                return std::any_of(held.begin(), held.end(),
                                   [&](const gameplay::Item* h) { return h->name == name; });
            };
            if (named(Inventory::kEvilDollName) && named(Inventory::kMusicBoxName)) {
                everGiven.insert(bedroomReward);
                held.push_back(bedroomReward);
            }
        }
        const std::vector<std::string> tools = toolsHeld();
        // Strictly greater, so the problem names the first moment at which the peak was reached.
        if (tools.size() > peak) {
            peak = tools.size();
            atPeak = tools;
            peakEntity = where;
        }
    };
    // All conditions must hold, and kinds not named here count as met. A UseItem without an item
    // blocks its branch, since null is never held.
    const auto canRun = [&](const Branch& branch) {
        for (gameplay::Condition* condition : branch.when) {
            if (auto* check = dynamic_cast<gameplay::FlagChecker*>(condition)) {
                const bool expected = check->expectedValue == gameplay::FlagValue::Value::True;
                if (contentFlags.contains(check->flag) && flags[check->flag] != expected) {
                    return false;
                }
            } else if (auto* use = dynamic_cast<gameplay::UseItem*>(condition)) {
                if (!holds(use->Item.Get())) {
                    return false;
                }
            }
        }
        return true;
    };
    // A branch that both gives and takes counts as a taker and so is tried in the earlier pass.
    const auto takes = [](const Branch& branch) {
        return std::any_of(branch.then.begin(), branch.then.end(), [](gameplay::Reaction* r) {
            return dynamic_cast<gameplay::LostItem*>(r) != nullptr;
        });
    };
    // Applies the reactions in their listed order, which affects the result: with three tools
    // held, giving one before taking one peaks at four, while taking first stays at three.
    const auto run = [&](const Branch& branch) {
        const gameplay::Item* used = nullptr;
        for (gameplay::Condition* condition : branch.when) {
            if (auto* use = dynamic_cast<gameplay::UseItem*>(condition)) {
                used = use->Item.Get();
            }
        }
        for (gameplay::Reaction* reaction : branch.then) {
            if (auto* set = dynamic_cast<gameplay::FlagSet*>(reaction)) {
                flags[set->flag] = set->value == gameplay::FlagValue::Value::True;
            } else if (auto* toggle = dynamic_cast<gameplay::FlagToggle*>(reaction)) {
                flags[toggle->flag] = !flags[toggle->flag];
            } else if (auto* get = dynamic_cast<gameplay::GetItem*>(reaction)) {
                give(get->item.Get(), branch.caller);
            } else if (auto* lost = dynamic_cast<gameplay::LostItem*>(reaction)) {
                // A reaction that names no item takes the one the branch's condition asked for.
                // With several UseItem conditions that is the last of them; with none it is null,
                // and nothing is removed.
                const gameplay::Item* gone = lost->_item ? lost->_item.Get() : used;
                held.erase(std::remove(held.begin(), held.end(), gone), held.end());
            } else if (auto* shown = dynamic_cast<gameplay::EntityToggle*>(reaction)) {
                for (gameplay::Item* reward : RewardsShownBy(build, shown->objectName)) {
                    give(reward, branch.caller);
                }
            } else if (dynamic_cast<gameplay::AnimationTrigger*>(reaction) != nullptr) {
                // The items come from the touched entity itself; the trigger's own target is not
                // looked up.
                for (gameplay::Item* item : GivenByAnimation(*branch.caller)) {
                    give(item, branch.caller);
                }
            }
        }
    };

    // Runs one branch in each round and then starts again from the top, with takers first, because
    // any branch may have made an earlier one possible. Each round but the last marks one more
    // branch as run, so the loop ends after at most one round more than there are branches.
    std::vector<bool> ran(build.branches.size(), false);
    for (bool progress = true; progress;) {
        progress = false;
        for (bool takerFirst : {true, false}) {
            for (std::size_t i = 0; i < build.branches.size(); ++i) {
                const Branch& branch = build.branches[i];
                if (!ran[i] && takes(branch) == takerFirst && canRun(branch)) {
                    ran[i] = true;
                    run(branch);
                    progress = true;
                    break;
                }
            }
            if (progress) {
                break;
            }
        }
    }
    if (peak > static_cast<std::size_t>(kToolSlots)) {
        problems.push_back(
            Line("items", peakEntity,
                 fmt::format("{} tools are held at once (more than the {} tool slots), using each "
                             "as soon as possible: {}",
                             peak, kToolSlots, fmt::join(atPeak, ", "))));
    }
}

// ---------------------------------------------------------------------------------------------
// Letter slots initialise their drop's reactions with the slot itself.

void CheckLetterSlots(const Build& build, Problems& problems) {
    // Builds the slot's drop branches itself, since the shared list covers only Interactable
    // components. A reaction that throws is reported and the loop goes on, so one bad slot does
    // not hide the next. Init acts on the live reactions, which is why this check comes after
    // those that only read them.
    for (LetterSlot* slot : build.All<LetterSlot>()) {
        std::vector<Branch> branches;
        AddBranches(branches, slot->entity(), "drop", slot->_dragInteraction.Get());
        for (const Branch& branch : branches) {
            for (gameplay::Reaction* reaction : branch.then) {
                try {
                    reaction->Init(slot->entity());
                } catch (const std::exception& error) {
                    problems.push_back(Line("letter slot", branch.caller,
                                            fmt::format("{} cannot be initialised with the slot's data: {}",
                                                        Describe(branch, *reaction), error.what())));
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The scenes manager's catalogue.

struct Entry {
    // A catalogue row copied out as text. Run resets the runtime between builds, and these rows
    // have to stay readable after the manager they came from is gone.
    std::string field;
    std::string asset;
    std::string scene;
    std::vector<std::string> dependencies;
    std::string mainField;  // the entry whose scene says the scenario exists
};

std::vector<Entry> CatalogueOf(const ScenesManager& manager, Problems& problems) {
    const std::pair<const char*, SceneData*> fields[] = {
        {"_menu", manager._menu},
        {"_loadingScreen", manager._loadingScreen},
        {"_tutorial", manager._tutorial},
        {"_orlithIntro", manager._orlithIntro},
        {"_orlithGame", manager._orlithGame},
        {"_orlithEpilogue", manager._orlithEpilogue},
        {"_hauntedIntro", manager._hauntedIntro},
        {"_hauntedMansion", manager._hauntedMansion},
        {"_hauntedEpilogue", manager._hauntedEpilogue},
    };
    // Groups the entries by scenario: an intro or epilogue is judged by whether its game scene is
    // registered, and the loading screen by the menu. Each name in `fields` needs a row here,
    // because `at` throws for one that has none.
    const std::map<std::string, std::string> mainOf = {
        {"_menu", "_menu"},
        {"_loadingScreen", "_menu"},
        {"_tutorial", "_tutorial"},
        {"_orlithIntro", "_orlithGame"},
        {"_orlithGame", "_orlithGame"},
        {"_orlithEpilogue", "_orlithGame"},
        {"_hauntedIntro", "_hauntedMansion"},
        {"_hauntedMansion", "_hauntedMansion"},
        {"_hauntedEpilogue", "_hauntedMansion"},
    };
    std::vector<Entry> entries;
    for (const auto& [field, data] : fields) {
        if (data == nullptr) {
            problems.push_back(fmt::format("[catalogue] ScenesManager.{} has no scene data", field));
            continue;
        }
        entries.push_back({field, data->name, data->scene, data->dependencies, mainOf.at(field)});
    }
    for (std::size_t i = 0; i < manager._scenes.size(); ++i) {
        if (const SceneData* data = manager._scenes[i]) {
            const std::string field = fmt::format("_scenes[{}]", i);
            // An extra scene is its own main entry. If it is not registered it counts as not
            // landed yet, so its absence is not reported. Null slots are skipped without a
            // problem, unlike the named fields above.
            entries.push_back({field, data->name, data->scene, data->dependencies, field});
        }
    }
    return entries;
}

// Duplicate scenes and duplicate dependencies are reported for all entries, even those of a
// scenario that has not landed. Missing registrations are reported only once the scenario's main
// scene is registered.
void CheckCatalogue(const std::vector<Entry>& entries, Problems& problems) {
    std::map<std::string, std::string> firstEntry;
    for (const Entry& entry : entries) {
        const std::string where = fmt::format("ScenesManager.{} ({})", entry.field, entry.asset);
        // A failed emplace leaves the first holder in place, so with three entries for one scene
        // the second and the third are each reported against the first.
        if (auto [it, fresh] = firstEntry.emplace(entry.scene, where); !fresh) {
            problems.push_back(fmt::format("[catalogue] {} and {} both name the scene \"{}\"", it->second,
                                           where, entry.scene));
        }
        std::set<std::string> listed;
        for (const std::string& dependency : entry.dependencies) {
            if (!listed.insert(dependency).second) {
                problems.push_back(
                    fmt::format("[catalogue] {} lists the dependency \"{}\" twice", where, dependency));
            }
        }
        const auto main = std::find_if(entries.begin(), entries.end(),
                                       [&](const Entry& e) { return e.field == entry.mainField; });
        // A scenario that has not landed yet is not a problem; one that has must be whole.
        if (main == entries.end() || !engine::SceneCatalog::Contains(main->scene)) {
            continue;
        }
        if (!engine::SceneCatalog::Contains(entry.scene)) {
            problems.push_back(
                fmt::format("[catalogue] {}: the scene \"{}\" is not registered", where, entry.scene));
        }
        for (const std::string& dependency : entry.dependencies) {
            if (!engine::SceneCatalog::Contains(dependency)) {
                problems.push_back(
                    fmt::format("[catalogue] {}: the dependency \"{}\" of \"{}\" is not registered", where,
                                dependency, entry.scene));
            }
        }
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------

Problems CheckLanguageFiles(const std::string& folder, std::span<const std::string_view> keys) {
    // Reads each language file once and then asks it for the keys. An unreadable file gives a
    // single problem rather than one for each key. Keys in a file that were not asked for are not
    // reported.
    Problems problems;
    for (localisation::Lang lang : kLanguages) {
        const std::string file = fmt::format("{}.csv", localisation::ToString(lang));
        const std::optional<std::string> text = engine::Files::ReadAllText(folder + "/" + file);
        if (!text) {
            problems.push_back(fmt::format("[keys] \"{}\": the file cannot be read", file));
            continue;
        }
        // The transparent comparison lets a string_view be looked up without making a string of
        // it.
        std::map<std::string, std::string, std::less<>> found;  // key -> text
        std::size_t start = 0;
        for (int lineNumber = 1; start < text->size(); ++lineNumber) {
            // With no line break left, find gives npos and min turns that into the end of the
            // text. For "a\nb" the first line is 0 to 1, the second 2 to 3, and the start then
            // moves to 4, past the size, which ends the loop. Blank lines are counted, so the
            // reported numbers match those in an editor.
            const std::size_t end = std::min(text->find('\n', start), text->size());
            const std::string_view line = std::string_view(*text).substr(start, end - start);
            start = end + 1;
            // The first and last occurrence differ only if there are two or more. With none at all
            // both are npos, so a line without a separator passes this test.
            if (line.find(kSeparator) != line.rfind(kSeparator)) {
                problems.push_back(
                    fmt::format("[keys] \"{}\" line {}: the separator \",\" is written more than "
                                "once, so the text is cut in the wrong place",
                                file, lineNumber));
            }
            const localisation::CSVReader::Entry entry = localisation::CSVReader::SplitLine(line);
            if (entry.key.empty()) {
                continue;
            }
            // The first text written for a key is the one kept, so the check for empty text below
            // looks at that one.
            if (!found.emplace(entry.key, entry.value).second) {
                problems.push_back(fmt::format("[keys] \"{}\" line {}: the key \"{}\" is written twice", file,
                                               lineNumber, entry.key));
            }
        }
        for (std::string_view key : keys) {
            const auto it = found.find(key);
            if (it == found.end()) {
                // True for an empty text as well as for one of blanks. Taking the character as
                // unsigned matters because bytes of accented or Asian letters can be negative as
                // char, which isspace must not be given.
                problems.push_back(fmt::format("[keys] \"{}\": the key \"{}\" is missing", file, key));
            } else if (std::all_of(it->second.begin(), it->second.end(),
                                   [](unsigned char c) { return std::isspace(c) != 0; })) {
                problems.push_back(fmt::format("[keys] \"{}\": the key \"{}\" has no text", file, key));
            }
        }
    }
    return problems;
}

// Returns early if there is no start scene or no manager, since without the catalogue there is
// nothing to build. `built_` is cleared first and then lists the scenes built by this call, so
// after an early return it is empty.
Problems ContentChecker::Run() {
    Problems problems;
    built_.clear();
    engine::Runtime& runtime = engine::Runtime::Instance();
    // The two steps belong together: each build starts from a reset runtime with the recipes
    // registered anew, so nothing left by one scene can affect the checks of the next.
    const auto fresh = [&] {
        runtime.Reset();
        register_();
    };

    fresh();
    if (!engine::SceneCatalog::Contains(lumora::content::kBootScene)) {
        problems.push_back(
            fmt::format("[catalogue] the start scene \"{}\" is not registered", lumora::content::kBootScene));
        return problems;
    }
    engine::SceneManager::LoadScene(lumora::content::kBootScene);
    // The manager is asked for only after a tick, which gives the requested load a frame to take
    // effect.
    runtime.Tick(1.0 / 64);
    const ScenesManager* manager = ScenesManager::Instance();
    if (manager == nullptr) {
        problems.push_back(
            fmt::format("[catalogue] \"{}\" holds no ScenesManager", lumora::content::kBootScene));
        return problems;
    }
    const std::vector<Entry> entries = CatalogueOf(*manager, problems);
    CheckCatalogue(entries, problems);

    std::set<std::string> builtScenes;
    for (const Entry& entry : entries) {
        // A scene named by several entries is built once, with the dependencies of the first. The
        // registration test comes first, so an unregistered scene is not marked as built.
        if (!engine::SceneCatalog::Contains(entry.scene) || !builtScenes.insert(entry.scene).second) {
            continue;
        }
        // As the game has them together: Boot, the scene, then its dependencies in load order, all
        // built in one frame so that no hand-over of Boot's can unload them first.
        fresh();
        engine::SceneManager::LoadScene(lumora::content::kBootScene);
        engine::SceneManager::LoadScene(entry.scene, engine::LoadSceneMode::Additive);
        for (const std::string& dependency : entry.dependencies) {
            // Missing dependencies are left out so that the rest can still be checked;
            // CheckCatalogue has already had its say about them.
            if (engine::SceneCatalog::Contains(dependency)) {
                engine::SceneManager::LoadScene(dependency, engine::LoadSceneMode::Additive);
            }
        }
        runtime.Tick(1.0 / 64);
        built_.push_back(entry.scene);

        const Build build = WalkLoadedScenes();
        CheckLookups(build, problems);
        CheckTexts(build, problems);
        CheckObtainable(build, problems);
        CheckToolCount(build, problems);
        CheckLetterSlots(build, problems);
    }
    // Boot is part of every build: what is wrong there is said once.
    Problems unique;
    // Problems count as the same when their text is identical, and the first of them keeps its
    // place. The set takes a copy before the string is moved into the result.
    std::set<std::string> said;
    for (std::string& problem : problems) {
        if (said.insert(problem).second) {
            unique.push_back(std::move(problem));
        }
    }
    return unique;
}

}  // namespace lumora_tests::checker
