/*
 * Activates interactions directly, without pointer input, and checks which conditions are asked,
 * which reactions run and in what order. Conditions and reactions write into one journal, so a
 * skipped check or a wrong order shows up as a different sequence. The later tests cover the data
 * that reactions keep from their initialisation, the wait of delayed reactions, which hangs on the
 * caller, and what an interactable logs and remembers when it is activated.
 */
#include "game/gameplay/Interaction.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/testing.h"
#include "game/gameplay/BasicObject.h"
#include "tests/game/gameplay/GameplayRig.h"

namespace Tarvix::Lumora {
namespace {

using engine::LogLevel;
using testing::Journal;
using testing::MakeCondition;
using testing::MakeDelayedReaction;
using testing::MakeReaction;

// Provides two interactables, so that a journal line can tell the caller of a reaction from the
// entity it was initialised with.
class InteractionTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        LoadScene("Room", [this] {
            chest = &engine::Entity::Create("Chest").AddComponent<BasicObject>();
            lamp = &engine::Entity::Create("Lamp").AddComponent<BasicObject>();
        });
    }

    Interaction& MakeInteraction(const std::string& name) {
        return engine::Assets::Create<Interaction>(name);
    }

    Journal journal;
    BasicObject* chest = nullptr;
    BasicObject* lamp = nullptr;
};

// Missing is an empty entry in the list. Destroyed is an entry whose collection was added first
// and destroyed afterwards, so the list still refers to it.
enum class Entry { Present, Missing, Destroyed };

// For a Missing entry the conditions and the reaction are ignored, as no collection is made.
struct CollectionShape {
    Entry entry = Entry::Present;
    // nullopt: an empty condition entry.
    std::vector<std::optional<bool>> conditions;
    std::string reaction;
};

struct EvaluationCase {
    const char* what;
    std::vector<CollectionShape> collections;
    // "": an empty reaction entry.
    std::vector<std::string> defaults;
    Journal expected;
};

// Conditions are named after their place: "c1.0" is the first condition of the second collection.
// When "check c1.0" follows "check c0.1", the third condition of the first collection was not
// asked.
TEST_F(InteractionTest, TheFirstMatchingCollectionRunsElseTheDefaultReactions) {
    const std::vector<EvaluationCase> cases = {
        {"two matching collections run only the first",
         {{Entry::Present, {true}, "open"}, {Entry::Present, {true}, "shake"}},
         {"hint"},
         {"check c0.0 for Chest", "open by Chest"}},
        {"a failing only collection without default reactions does nothing",
         {{Entry::Present, {false}, "open"}},
         {},
         {"check c0.0 for Chest"}},
        {"no matching collection runs the default reactions in order",
         {{Entry::Present, {false}, "open"}},
         {"hint", "", "sound"},
         {"check c0.0 for Chest", "hint by Chest", "sound by Chest"}},
        {"an empty condition list always matches and shadows the later collections",
         {{Entry::Present, {}, "open"}, {Entry::Present, {true}, "shake"}},
         {"hint"},
         {"open by Chest"}},
        {"the first failing condition stops the checks of its collection",
         {{Entry::Present, {true, false, true}, "open"}, {Entry::Present, {true}, "shake"}},
         {},
         {"check c0.0 for Chest", "check c0.1 for Chest", "check c1.0 for Chest", "shake by Chest"}},
        {"missing and destroyed collections are skipped, an empty condition counts as met",
         {{Entry::Missing, {true}, "open"},
          {Entry::Destroyed, {true}, "open"},
          {Entry::Present, {std::nullopt, true}, "shake"}},
         {"hint"},
         {"check c2.1 for Chest", "shake by Chest"}},
    };
    for (const EvaluationCase& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        Interaction& interaction = MakeInteraction(c.what);
        for (std::size_t i = 0; i < c.collections.size(); ++i) {
            const CollectionShape& shape = c.collections[i];
            if (shape.entry == Entry::Missing) {
                // The empty entry still takes up an index, so in the last case the collection that
                // runs is number 2.
                interaction._conditionCollections.emplace_back();
                continue;
            }
            auto& collection = engine::Assets::Create<ConditionCollection>("collection " + std::to_string(i));
            for (std::size_t j = 0; j < shape.conditions.size(); ++j) {
                if (!shape.conditions[j]) {
                    // An empty condition writes nothing but keeps its position, which is why the
                    // journal of the last case starts with "c2.1".
                    collection.requiredConditions.emplace_back();
                    continue;
                }
                const std::string name = "c" + std::to_string(i) + "." + std::to_string(j);
                collection.requiredConditions.emplace_back(
                    &MakeCondition(journal, name, *shape.conditions[j]));
            }
            collection.reactionCollection._reactions.emplace_back(&MakeReaction(journal, shape.reaction));
            interaction._conditionCollections.emplace_back(&collection);
            // Destroyed only after it is in the list; otherwise this would be the same case as
            // Missing.
            if (shape.entry == Entry::Destroyed) {
                engine::DestroyImmediate(&collection);
            }
        }
        for (const std::string& name : c.defaults) {
            // An empty name adds a null entry. With "hint", "", "sound" the entry in the middle is
            // passed over and "sound" still runs.
            interaction._defaultReactionCollection._reactions.emplace_back(
                name.empty() ? nullptr : &MakeReaction(journal, name));
        }

        interaction.Activate(*chest);

        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(InteractionTest, InitialisationReachesEveryReactionAndASharedReactionKeepsTheLastData) {
    auto& shared = MakeReaction(journal, "light");
    auto& own = MakeReaction(journal, "open");
    auto& fallback = MakeReaction(journal, "hint");

    // Without conditions this branch always matches, so "hint" does not run when the chest is
    // activated; initialisation reaches it all the same.
    auto& chestBranch = engine::Assets::Create<ConditionCollection>("chest branch");
    chestBranch.reactionCollection._reactions = {&shared, nullptr, &own};
    Interaction& chestInteraction = MakeInteraction("chest interaction");
    // The leading null here and the one among the branch's reactions show that initialisation
    // passes over empty entries, as activation does.
    chestInteraction._conditionCollections = {nullptr, &chestBranch};
    chestInteraction._defaultReactionCollection._reactions = {&fallback};

    Interaction& lampInteraction = MakeInteraction("lamp interaction");
    lampInteraction._defaultReactionCollection._reactions = {&shared};

    chestInteraction.InitWithData(chest->entity());
    EXPECT_EQ(journal, (Journal{"init light with Chest", "init open with Chest", "init hint with Chest"}));

    // The lamp's initialisation rewrites what the shared asset holds, for the chest too.
    journal.clear();
    lampInteraction.InitWithData(lamp->entity());
    chestInteraction.Activate(*chest);
    lampInteraction.Activate(*lamp);
    EXPECT_EQ(journal, (Journal{"init light with Lamp", "light by Chest on Lamp", "open by Chest on Chest",
                                "light by Lamp on Lamp"}));
}

TEST_F(InteractionTest, InitialisationWithoutDataIsTheReactionsOwnHook) {
    auto& reaction = MakeReaction(journal, "open");
    // Calling through the base type shows that Init and React lead to the overrides of the
    // recording class.
    Reaction& asBase = reaction;
    asBase.Init();
    asBase.Init(chest->entity());
    asBase.React(*lamp);
    EXPECT_EQ(journal, (Journal{"init open", "init open with Chest", "open by Lamp on Chest"}));
}

struct DelayCase {
    const char* what;
    float delay;
};

TEST_F(InteractionTest, ADelayedReactionWaitsItsDelayWhileTheOthersRunAtOnce) {
    // A delay of -2 has to wait just as long as one of 2: the sign makes no difference.
    for (const DelayCase& c : {DelayCase{"positive delay", 2.0f}, DelayCase{"negative delay", -2.0f}}) {
        SCOPED_TRACE(c.what);
        journal.clear();
        Interaction& interaction = MakeInteraction(c.what);
        // The delayed reaction stands in the middle to show that it does not hold up the one after
        // it.
        interaction._defaultReactionCollection._reactions = {&MakeReaction(journal, "first"),
                                                             &MakeDelayedReaction(journal, "second", c.delay),
                                                             &MakeReaction(journal, "third")};
        interaction.Activate(*chest);
        EXPECT_EQ(journal, (Journal{"first by Chest", "third by Chest"}));

        // One frame short of two seconds nothing new may have run; the next tick completes the
        // wait.
        Advance(2.0 - kFrame);
        EXPECT_EQ(journal.size(), 2u);
        Tick();
        EXPECT_EQ(journal, (Journal{"first by Chest", "third by Chest", "second by Chest"}));
        // Another second without a new entry shows that the reaction runs once and does not
        // repeat.
        Advance(1.0);
        EXPECT_EQ(journal.size(), 3u);
    }
}

TEST_F(InteractionTest, ADelayedReactionIsLostWhenItsCallerGoesBeforeTheWaitEnds) {
    struct Case {
        const char* what;
        std::function<void(BasicObject&)> interrupt;
        bool runs;
    };
    const Case cases[] = {
        {"caller left alone", [](BasicObject&) {}, true},
        {"caller disabled", [](BasicObject& caller) { caller.SetEnabled(false); }, false},
        {"caller disabled for one frame",
         [this](BasicObject& caller) {
             // Enabled again after a single frame, the caller does not take up the wait where it
             // stopped: the reaction is lost, not postponed.
             caller.SetEnabled(false);
             Tick();
             caller.SetEnabled(true);
         },
         false},
        {"caller's entity deactivated", [](BasicObject& caller) { caller.entity().SetActive(false); }, false},
        {"caller destroyed", [](BasicObject& caller) { engine::Destroy(caller); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        // Each case needs a caller of its own, since the one before may be disabled or destroyed.
        auto* caller = &engine::Entity::Create(std::string("Drawer ") + c.what).AddComponent<BasicObject>();
        Interaction& interaction = MakeInteraction(c.what);
        interaction._defaultReactionCollection._reactions = {&MakeDelayedReaction(journal, "late", 1.0f)};
        interaction.Activate(*caller);
        // The interruption comes halfway through the wait of one second. The second that follows
        // takes the clock to at least 1.5, well past the time when the reaction would have run.
        Advance(0.5);
        c.interrupt(*caller);
        Advance(1.0);
        // Only the number of entries is compared, because the caller's name differs from case to
        // case.
        EXPECT_EQ(journal.size(), c.runs ? 1u : 0u);
    }
}

TEST_F(InteractionTest, ActivationsLogAndRunTheirInteractionWithTheInteractableAsCaller) {
    Interaction& click = MakeInteraction("click");
    click._defaultReactionCollection._reactions = {&MakeReaction(journal, "open")};
    Interaction& drop = MakeInteraction("drop");
    drop._defaultReactionCollection._reactions = {&MakeReaction(journal, "unlock")};
    auto& key = engine::Assets::Create<Item>("Key Asset");
    // Differs from the asset's name on purpose: the log line has to show "Key Asset", not "Key".
    key.itemName = "Key";

    // Without interactions only the log lines are written.
    chest->Activate();
    chest->Activate(key);
    EXPECT_EQ(log.Texts(LogLevel::Info), (std::vector<std::string>{"Chest Click Activation !",
                                                                   "Chest Drag Activation with Key Asset!"}));
    EXPECT_TRUE(journal.empty());
    // The item is remembered even though no interaction was there to run.
    EXPECT_EQ(chest->ItemUsed(), &key);

    log.Clear();
    chest->_clickInteraction = &click;
    chest->_dragInteraction = &drop;
    chest->Activate();
    EXPECT_EQ(journal, (Journal{"open by Chest"}));
    auto& coin = engine::Assets::Create<Item>("Coin Asset");
    chest->Activate(coin);
    EXPECT_EQ(journal, (Journal{"open by Chest", "unlock by Chest"}));
    EXPECT_EQ(chest->ItemUsed(), &coin);
    // A click brings no item and leaves the last one in place, so the coin is still reported.
    chest->Activate();
    EXPECT_EQ(chest->ItemUsed(), &coin);
    EXPECT_EQ(log.Texts(LogLevel::Info),
              (std::vector<std::string>{"Chest Click Activation !", "Chest Drag Activation with Coin Asset!",
                                        "Chest Click Activation !"}));
}

}  // namespace
}  // namespace Tarvix::Lumora
