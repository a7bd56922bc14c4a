/*
 * Checks that the row of tool slots and the set of letter slots stay in step with the inventory.
 * The tests change the inventory through AddItem and RemoveItem, and the screen, which listens to
 * the inventory's events, creates, moves or destroys the pictures in its slots. Tools are packed
 * to the left in inventory order, while a letter belongs to the slot named after it. Slots change
 * at once but destroyed entities go away only with the next frame, hence the Tick before checks on
 * destruction. Later tests cover the glow of the slots and the screen's ties to the inventory
 * while it is hidden or destroyed.
 */
#include "game/ui/InventoryScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing.h"
#include "tests/game/ui/UiRig.h"

namespace {

using ui_testing::Item;
using ui_testing::ItemType;
using ui_testing::MakeItem;
using ui_testing::Must;

class InventoryScreenTest : public ui_testing::UiTest {
  protected:
    // The name of the entity each slot holds ("" for an empty slot).
    static std::vector<std::string> Held(const std::vector<Slot*>& slots) {
        std::vector<std::string> names;
        for (Slot* slot : slots) {
            // Empty slots are named "" so that one comparison checks both the order of the
            // pictures and the gaps between them.
            names.push_back(slot->IsEmpty() ? "" : slot->ItemEntity()->name);
        }
        return names;
    }
    // Reads the particle entity's own active flag, so the answer does not depend on whether the
    // screen above it is shown.
    static bool Glows(const Slot* slot) { return slot->_particle->activeSelf(); }
    static bool ShowsFilled(const Slot* slot) { return slot->notEmptyEntity->activeSelf(); }
};

TEST_F(InventoryScreenTest, ToolsFillTheSlotsInOrderOfCollection) {
    // The number is the count of tool slots; a second argument, where given, lists the letters
    // that get a slot.
    auto rig = MakeInventoryRig(4);
    for (const char* name : {"OldKey", "Match", "Ring"}) {
        rig.inventory->AddItem(&MakeItem(name, ItemType::TOOL));
    }
    EXPECT_EQ(Held(rig.tools), (std::vector<std::string>{"OldKey", "Match", "Ring", ""}));
    EXPECT_EQ(rig.screen->NbOfItems(), 3);
    ASSERT_EQ(rig.screen->Entities().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        engine::Entity* held = rig.tools[i]->ItemEntity();
        // The screen's entity list and the slots must agree index by index, and each picture must
        // be a child of its slot.
        EXPECT_EQ(rig.screen->Entities()[i].Get(), held);
        EXPECT_EQ(held->parent(), &rig.tools[i]->entity());
        EXPECT_TRUE(held->activeInHierarchy());
        EXPECT_TRUE(ShowsFilled(rig.tools[i]));
    }
    EXPECT_FALSE(ShowsFilled(rig.tools[3]));
    // An empty slot swaps its two looks: notEmptyEntity off and emptyEntity on.
    EXPECT_TRUE(rig.tools[3]->emptyEntity->activeSelf());
}

TEST_F(InventoryScreenTest, UsingUpAToolMovesTheLaterOnesLeft) {
    struct Case {
        const char* removed;
        std::vector<std::string> held;
    };
    // Covers a tool removed from the middle, the start and the end of the row. Using up Match
    // moves Ring from slot 2 to slot 1 and leaves slots 2 and 3 empty.
    const Case cases[] = {
        {"Match", {"OldKey", "Ring", "", ""}},
        {"OldKey", {"Match", "Ring", "", ""}},
        {"Ring", {"OldKey", "Match", "", ""}},
    };
    ForEachCase(cases, [&](const Case& c) {
        auto rig = MakeInventoryRig(4);
        std::vector<Item*> items;
        for (const char* name : {"OldKey", "Match", "Ring"}) {
            items.push_back(&MakeItem(name, ItemType::TOOL));
            rig.inventory->AddItem(items.back());
        }
        Item* removed = engine::Assets::Find<Item>(c.removed);
        // The Ref is taken before the removal because it turns false once the entity is destroyed,
        // where a plain pointer would dangle.
        engine::Ref<engine::Entity> removedEntity = engine::Entity::Find(std::string(c.removed));
        ASSERT_TRUE(removedEntity);
        rig.inventory->RemoveItem(removed);
        EXPECT_EQ(Held(rig.tools), c.held) << c.removed;
        EXPECT_EQ(rig.screen->NbOfItems(), 2);
        EXPECT_EQ(rig.screen->Entities().size(), 2u);
        // With three tools less one, slot 2 is the one freed in each case, whichever tool was
        // removed.
        EXPECT_FALSE(ShowsFilled(rig.tools[2]));
        EXPECT_TRUE(rig.tools[2]->emptyEntity->activeSelf());
        // The slots are already right before this frame; the entity itself is gone only after it.
        Tick();
        EXPECT_FALSE(removedEntity) << "the used-up tool's entity is destroyed";
    });
}

TEST_F(InventoryScreenTest, TheOnlyToolUsedUpEmptiesItsSlot) {
    auto rig = MakeInventoryRig(3);
    Item& key = MakeItem("OldKey", ItemType::TOOL);
    rig.inventory->AddItem(&key);
    rig.inventory->RemoveItem(&key);
    // The count must drop to zero along with the entity list, or the next tool would not land in
    // slot 0.
    EXPECT_EQ(rig.screen->NbOfItems(), 0);
    EXPECT_TRUE(rig.screen->Entities().empty());
    EXPECT_EQ(Held(rig.tools), (std::vector<std::string>{"", "", ""}));
    EXPECT_FALSE(ShowsFilled(rig.tools[0]));

    // The screen goes on from zero.
    rig.inventory->AddItem(&MakeItem("Match", ItemType::TOOL));
    EXPECT_EQ(Held(rig.tools), (std::vector<std::string>{"Match", "", ""}));
}

TEST_F(InventoryScreenTest, AFullRowRefusesTheToolAndLeavesNoGap) {
    // Two tool slots and one letter slot: the inventory counts three slots, the screen two.
    auto rig = MakeInventoryRig(2, {"E"});
    Item& key = MakeItem("OldKey", ItemType::TOOL);
    Item& match = MakeItem("Match", ItemType::TOOL);
    Item& ring = MakeItem("Ring", ItemType::TOOL);
    for (Item* item : {&key, &match, &ring}) {
        rig.inventory->AddItem(item);
    }
    // The inventory holds all three tools although the row has room for two; the single logged
    // error stands for Ring, which gets no picture.
    ASSERT_EQ(rig.inventory->Items().size(), 3u);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              (std::vector<std::string>{"Inventory is full. Item will not be added."}));
    EXPECT_EQ(Held(rig.tools), (std::vector<std::string>{"OldKey", "Match"}));
    EXPECT_EQ(rig.screen->NbOfItems(), 2);

    // Removing the tool never shown leaves the row as it is.
    rig.inventory->RemoveItem(&ring);
    EXPECT_EQ(Held(rig.tools), (std::vector<std::string>{"OldKey", "Match"}));

    // The tool refused by the full row takes the place freed for it.
    rig.inventory->AddItem(&ring);
    // The inventory is OldKey, Match, Ring at this point, with Ring unseen. Taking OldKey out
    // moves Match to slot 0, and Ring gets its picture in slot 1.
    rig.inventory->RemoveItem(&key);
    EXPECT_EQ(Held(rig.tools), (std::vector<std::string>{"Match", "Ring"}));
    EXPECT_EQ(rig.screen->NbOfItems(), 2);
    rig.inventory->RemoveItem(&ring);
    EXPECT_EQ(Held(rig.tools), (std::vector<std::string>{"Match", ""}));
    // Slot 1 has just been freed, so the new tool goes straight into it without being refused.
    rig.inventory->AddItem(&MakeItem("Scissors", ItemType::TOOL));
    EXPECT_EQ(Held(rig.tools), (std::vector<std::string>{"Match", "Scissors"}));
    EXPECT_EQ(rig.screen->NbOfItems(), 2);
}

// Whatever was refused before, the row shows the first held tools it has room for, in inventory
// order, and using up a tool takes away that tool's picture and no other.
TEST_F(InventoryScreenTest, TheRowStaysInStepWithTheInventoryAfterARefusal) {
    // Room for two tools on the screen and for three items in the inventory, so one held tool can
    // be out of sight.
    auto rig = MakeInventoryRig(2, {"E"});
    Item& a = MakeItem("OldKey", ItemType::TOOL);
    Item& b = MakeItem("Match", ItemType::TOOL);
    Item& c = MakeItem("Ring", ItemType::TOOL);
    Item& d = MakeItem("Scissors", ItemType::TOOL);
    auto heldNames = [&] {
        std::vector<std::string> names;
        for (const auto& item : rig.inventory->Items()) {
            names.push_back(item->name);
        }
        return names;
    };
    // The row shows the first held tools, each picture alive and sitting in its slot.
    auto expectRow = [&](const std::vector<std::string>& row) {
        // The expected row needs one entry per slot, with "" for an empty one, as the loop below
        // indexes it by slot.
        EXPECT_EQ(Held(rig.tools), row);
        for (std::size_t i = 0; i < rig.tools.size(); ++i) {
            if (row[i].empty()) {
                continue;
            }
            engine::Entity* picture = rig.tools[i]->ItemEntity();
            // A failed ASSERT inside a lambda leaves the lambda, not the test; here it keeps the
            // lines below from using a null picture.
            ASSERT_NE(picture, nullptr);
            // A picture already marked for destruction still has its name and its slot until the
            // frame ends, so comparing names alone would miss it.
            EXPECT_FALSE(picture->IsMarkedForDestroy()) << row[i];
            EXPECT_TRUE(picture->activeInHierarchy()) << row[i];
            EXPECT_EQ(picture->parent(), &rig.tools[i]->entity()) << row[i];
        }
    };
    for (Item* item : {&a, &b, &c}) {
        rig.inventory->AddItem(item);
    }
    // Before this the row is OldKey, Match with Ring refused; using up OldKey shifts Match left
    // and lets Ring in.
    rig.inventory->RemoveItem(&a);
    expectRow({"Match", "Ring"});
    // The row is full again, so Scissors is held by the inventory without being shown.
    rig.inventory->AddItem(&d);
    EXPECT_EQ(heldNames(), (std::vector<std::string>{"Match", "Ring", "Scissors"}));
    expectRow({"Match", "Ring"});

    // Ring sits between Match and Scissors in the inventory. Its removal must destroy Ring's
    // picture and give the free slot to Scissors, which had none until now.
    rig.inventory->RemoveItem(&c);
    Tick();
    expectRow({"Match", "Scissors"});
    ASSERT_TRUE(engine::Entity::Find(std::string("Scissors")));
    EXPECT_FALSE(engine::Entity::Find(std::string("Ring")));

    // No unseen tool is left to move up this time, so slot 1 stays empty and the count falls to
    // one.
    rig.inventory->RemoveItem(&d);
    Tick();
    expectRow({"Match", ""});
    EXPECT_FALSE(engine::Entity::Find(std::string("Scissors")));
    EXPECT_EQ(rig.screen->NbOfItems(), 1);
    EXPECT_EQ(rig.screen->Entities().size(), 1u);
}

TEST_F(InventoryScreenTest, NextEmptyToolSlotIsTheFirstEmptyOrElseTheLast) {
    auto rig = MakeInventoryRig(3);
    EXPECT_EQ(rig.screen->GetNextEmptyItemSlot(), rig.tools[0]);
    rig.inventory->AddItem(&MakeItem("OldKey", ItemType::TOOL));
    EXPECT_EQ(rig.screen->GetNextEmptyItemSlot(), rig.tools[1]);
    rig.inventory->AddItem(&MakeItem("Match", ItemType::TOOL));
    rig.inventory->AddItem(&MakeItem("Ring", ItemType::TOOL));
    // All three slots are taken, and the last is returned all the same. A result that is not null
    // therefore does not prove the slot is empty.
    EXPECT_EQ(rig.screen->GetNextEmptyItemSlot(), rig.tools[2]);

    auto bare = MakeInventoryRig(0);
    // A null result means that the row has no slots at all.
    EXPECT_EQ(bare.screen->GetNextEmptyItemSlot(), nullptr);
}

TEST_F(InventoryScreenTest, LetterSlotsAreFoundByTheLetterTheyTake) {
    auto rig = MakeInventoryRig(1, {"E", "S", "E2"});
    struct Case {
        const char* itemName;
        int index;
    };
    // The word "Letter" is dropped and the rest must equal a slot's letter exactly. LetterE2 gives
    // E2 and so slot 2, not slot 0 for its E; LetterLetterS gives S, so repeats are dropped too; E
    // works without the word. LetterP has no slot, "Lettere" fails on case, and an empty name
    // matches nothing; these give -1.
    const Case cases[] = {
        {"LetterE", 0}, {"LetterS", 1},  {"LetterE2", 2}, {"LetterLetterS", 1},
        {"E", 0},       {"LetterP", -1}, {"Lettere", -1}, {"", -1},
    };
    for (const Case& c : cases) {
        // The asset's name differs from the item name passed last, so a match shows that the item
        // name is what counts.
        Item& item = MakeItem(std::string("Asset ") + c.itemName, ItemType::LETTER, c.itemName);
        EXPECT_EQ(rig.screen->GetMatchingBonusSlotListIndexForItem(&item), c.index) << c.itemName;
        EXPECT_EQ(rig.screen->GetMatchingBonusSlotForItem(&item),
                  c.index < 0 ? nullptr : rig.letters[static_cast<std::size_t>(c.index)]);
    }
    // A null item is accepted and gives the same -1 as a letter with no slot.
    EXPECT_EQ(rig.screen->GetMatchingBonusSlotListIndexForItem(nullptr), -1);
}

TEST_F(InventoryScreenTest, LettersGoToTheirSlotOrStayHidden) {
    auto rig = MakeInventoryRig(1, {"E", "S"});
    Item& e = MakeItem("LetterE", ItemType::LETTER);
    Item& p = MakeItem("LetterP", ItemType::LETTER);
    // Two assets share the item name LetterE, so both aim for the one E slot and the second finds
    // it taken.
    Item& secondE = MakeItem("LetterE (copy)", ItemType::LETTER, "LetterE");
    for (Item* letter : {&e, &p, &secondE}) {
        rig.inventory->AddItem(letter);
    }
    EXPECT_EQ(Held(rig.letters), (std::vector<std::string>{"LetterE", ""}));
    // Hidden letters are kept in this list as well: LetterP, which has no slot, and the second E.
    ASSERT_EQ(rig.screen->LetterEntities().size(), 3u);
    for (const char* hidden : {"LetterP", "LetterE (copy)"}) {
        const auto& entities = rig.screen->LetterEntities();
        auto found =
            std::find_if(entities.begin(), entities.end(), [&](const auto& x) { return x->name == hidden; });
        ASSERT_NE(found, entities.end());
        EXPECT_FALSE((*found)->activeSelf()) << hidden;
        // A letter without a slot hangs directly under the screen and is inactive, so it exists
        // but is not drawn.
        EXPECT_EQ((*found)->parent(), &rig.screen->entity());
    }
    // The tool row is not touched by letters.
    EXPECT_EQ(Held(rig.tools), (std::vector<std::string>{""}));

    // Removing a hidden letter destroys its entity and touches no slot.
    engine::Ref<engine::Entity> pEntity = rig.screen->LetterEntities()[1];
    // The letters were added as E, P, second E, so index 1 of the list is LetterP.
    rig.inventory->RemoveItem(&p);
    Tick();
    EXPECT_FALSE(pEntity);
    EXPECT_EQ(Held(rig.letters), (std::vector<std::string>{"LetterE", ""}));

    engine::Ref<engine::Entity> eEntity = rig.letters[0]->ItemEntity();
    rig.inventory->RemoveItem(&e);
    // The hidden second E does not move up into the freed slot, unlike a refused tool. It is the
    // one entity left in the list at the end.
    EXPECT_EQ(Held(rig.letters), (std::vector<std::string>{"", ""}));
    EXPECT_FALSE(ShowsFilled(rig.letters[0]));
    Tick();
    EXPECT_FALSE(eEntity);
    EXPECT_EQ(rig.screen->LetterEntities().size(), 1u);
}

TEST_F(InventoryScreenTest, SlotsGlowOnRequest) {
    // There are five letter slots, P among them, so the test can show that highlighting leaves P
    // dark.
    auto rig = MakeInventoryRig(3, {"E", "S", "C", "A", "P"});
    for (const char* name : {"Ring", "MusicBox", "EvilDoll"}) {
        rig.inventory->AddItem(&MakeItem(name, ItemType::TOOL));
    }
    for (const char* name : {"LetterE", "LetterS", "LetterC", "LetterA", "LetterP"}) {
        rig.inventory->AddItem(&MakeItem(name, ItemType::LETTER));
    }
    auto glowing = [&] {
        std::vector<std::string> names;
        for (const auto* row : {&rig.tools, &rig.letters}) {
            for (Slot* slot : *row) {
                if (Glows(slot)) {
                    // A glowing slot without an item is reported under its own entity name, so a
                    // glow on the wrong, empty slot would show up in the comparison.
                    names.push_back(slot->ItemEntity() != nullptr ? slot->ItemEntity()->name
                                                                  : slot->entity().name);
                }
            }
        }
        return names;
    };
    using Names = std::vector<std::string>;
    rig.screen->RingSlotEnlight();
    EXPECT_EQ(glowing(), Names{"Ring"});
    // Glows add up: lighting another slot does not put out the ones already lit.
    rig.screen->MusicBoxEnlight();
    rig.screen->DollSlotEnlight();
    EXPECT_EQ(glowing(), (Names{"Ring", "MusicBox", "EvilDoll"}));
    rig.screen->HighlightLetters();
    // The letters E, S, C and A light up; P holds its letter too but is not part of the highlight.
    EXPECT_EQ(glowing(), (Names{"Ring", "MusicBox", "EvilDoll", "LetterE", "LetterS", "LetterC", "LetterA"}));
    rig.screen->StopHighlightingLetters();
    // Stopping the highlight touches the letter slots and leaves the three tool slots glowing.
    EXPECT_EQ(glowing(), (Names{"Ring", "MusicBox", "EvilDoll"}));
}

TEST_F(InventoryScreenTest, EnlightSlotAtIndexForcesEmptySlotsAndIgnoresOthers) {
    auto rig = MakeInventoryRig(3);
    rig.inventory->AddItem(&MakeItem("Ring", ItemType::TOOL));
    struct Case {
        int index;
        bool force;
        std::vector<bool> glows;
    };
    // Only slot 0 holds a tool. Slot 0 glows without force; slot 1 is empty and glows only with
    // it; -1 and 3 lie outside the three slots and are ignored even when forced.
    const Case cases[] = {
        {0, false, {true, false, false}},  {1, false, {false, false, false}}, {1, true, {false, true, false}},
        {-1, true, {false, false, false}}, {3, true, {false, false, false}},
    };
    for (const Case& c : cases) {
        // All cases share one rig and glows last until stopped, so each case starts by putting
        // them out.
        for (Slot* slot : rig.tools) {
            slot->StopBringingAttention();
        }
        rig.screen->EnlightSlotAtIndex(c.index, c.force);
        EXPECT_EQ((std::vector<bool>{Glows(rig.tools[0]), Glows(rig.tools[1]), Glows(rig.tools[2])}), c.glows)
            << c.index << " " << c.force;
    }
}

TEST_F(InventoryScreenTest, FollowsTheInventoryWhileHiddenAndLeavesItWhenDestroyed) {
    auto rig = MakeInventoryRig(2);
    rig.screen->entity().SetActive(false);
    // The screen's entity is inactive here, yet the new tool must still reach its slot: being
    // hidden does not end the subscription.
    rig.inventory->AddItem(&MakeItem("Match", ItemType::TOOL));
    EXPECT_EQ(Held(rig.tools), (std::vector<std::string>{"Match", ""}));
    // The picture is in place but not visible, because an entity above it is inactive; it shows as
    // soon as the screen does, with no further call.
    EXPECT_FALSE(Must(rig.tools[0]->ItemEntity()).activeInHierarchy());
    rig.screen->entity().SetActive(true);
    EXPECT_TRUE(Must(rig.tools[0]->ItemEntity()).activeInHierarchy());

    // This destroys the screen component, and the Tick lets the destruction finish. The inventory
    // outlives it, so a listener left behind would be called on an object that no longer exists.
    engine::Destroy(rig.screen);
    Tick();
    EXPECT_FALSE(rig.inventory->ItemAdded.HasListeners());
    EXPECT_FALSE(rig.inventory->ItemRemoved.HasListeners());
    EXPECT_FALSE(rig.inventory->LetterAdded.HasListeners());
    EXPECT_FALSE(rig.inventory->LetterRemoved.HasListeners());
}

}  // namespace
