/*
 * Adds and removes items and checks the two lists of the inventory, the events it raises and the
 * sounds it plays. A test calls Build first: it loads a scene with the wanted number of slots and
 * subscribes the journal to the four events. The limit for tools follows the slots alive at that
 * moment, wherever in the scene they are, while letters are kept apart and have no limit. The
 * sounds are read from the recording output that SetUp installs.
 */
#include "game/gameplay/Inventory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/RecordingAudioOutput.h"
#include "engine/testing.h"
#include "game/gameplay/Slot.h"
#include "tests/game/audio/AudioRig.h"

namespace {

using engine::Entity;
using engine::LogLevel;
using Tarvix::Lumora::Item;
using Tarvix::Lumora::ItemType;
using Journal = std::vector<std::string>;

class InventoryTest : public engine::testing::RuntimeTest {
  protected:
    // Leaves inventory null, because the number of slots and the audio player differ between
    // tests; Build sets it.
    void SetUp() override {
        RuntimeTest::SetUp();
        audio = &engine::RecordingAudioOutput::Install();
        getItem = &engine::Assets::Create<engine::AudioClip>("Get Item", 0.25f);
        getLetter = &engine::Assets::Create<engine::AudioClip>("Get Letter", 0.25f);
    }

    // The inventory beside `slots` slots, with an audio manager whose effect sources never run out.
    void Build(int slots, bool withPlayer = true) {
        // A scene of its own per build: a recipe is registered once under its name.
        LoadScene("Game " + std::to_string(++builds), [&] {
            Tarvix::Lumora::Audio::testing::BuildAudioRig(16);
            Entity& screen = Entity::Create("Inventory Screen");
            for (int i = 0; i < slots; ++i) {
                slotList.push_back(
                    &Entity::Create("Slot " + std::to_string(i), &screen).AddComponent<Slot>());
            }
            Entity& holder = Entity::Create("Inventory");
            if (withPlayer) {
                // Left out on request, so that a test can see how the inventory does without a
                // player.
                holder.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
            }
            inventory = &holder.AddComponent<Inventory>();
            inventory->_getItem = getItem;
            inventory->_getLetter = getLetter;
        });
        // Subscribed after the scene has loaded, since the pointer is set while it is being built.
        // The count is the number of tools held after the addition.
        inventory->ItemAdded.Add([this](Item& item, int count) {
            journal.push_back("item added " + item.itemName + " " + std::to_string(count));
        });
        // A tool is reported by the index it had before it was removed, a letter by the item
        // itself.
        inventory->ItemRemoved.Add(
            [this](int index) { journal.push_back("item removed " + std::to_string(index)); });
        inventory->LetterAdded.Add(
            [this](Item& item) { journal.push_back("letter added " + item.itemName); });
        inventory->LetterRemoved.Add(
            [this](Item& item) { journal.push_back("letter removed " + item.itemName); });
    }

    // The asset gets a name different from itemName, so the journal can only match if the item's
    // own name is used.
    Item& MakeItem(const std::string& name, ItemType type) {
        auto& item = engine::Assets::Create<Item>(name + " Asset");
        item.itemName = name;
        item.type = type;
        return item;
    }

    // Lists tools only, in the order held; a tool taken twice appears twice.
    Journal Held() const {
        Journal names;
        for (const auto& item : inventory->Items()) {
            names.push_back(item->itemName);
        }
        return names;
    }

    Journal HeldLetters() const {
        Journal names;
        for (const auto& item : inventory->Letters()) {
            names.push_back(item->itemName);
        }
        return names;
    }

    engine::RecordingAudioOutput* audio = nullptr;
    engine::AudioClip* getItem = nullptr;
    engine::AudioClip* getLetter = nullptr;
    Inventory* inventory = nullptr;
    // Build only appends to it, so a test that builds more than once has to clear it first.
    std::vector<Slot*> slotList;
    Journal journal;
    int builds = 0;
};

TEST_F(InventoryTest, ToolsFillTheSlotsAliveWhileLettersHaveNoLimit) {
    struct Case {
        const char* what;
        int slots;
        int toolsBefore;
        int slotsRemoved;
        int slotsAdded;
        bool accepted;
    };
    // In the fourth case two of six slots are destroyed: six tools are then held against four
    // slots. The seventh is refused, but the six stay, so the expected size is 6.
    const Case cases[] = {
        {"room left", 6, 5, 0, 0, true},
        {"six tools in six slots refuse a seventh", 6, 6, 0, 0, false},
        {"a slot made later makes room", 6, 6, 0, 1, true},
        {"slots gone below the tools held still refuse", 6, 6, 2, 0, false},
        {"no slot takes no tool", 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The pointers left from the case before belong to slots of its scene, and the removal
        // below must pick slots of the new one.
        slotList.clear();
        journal.clear();
        Build(c.slots);
        for (int i = 0; i < c.toolsBefore; ++i) {
            inventory->AddItem(&MakeItem("Tool " + std::to_string(i), ItemType::TOOL));
        }
        for (int i = 0; i < c.slotsRemoved; ++i) {
            engine::Destroy(slotList[static_cast<std::size_t>(i)]->entity());
        }
        for (int i = 0; i < c.slotsAdded; ++i) {
            // Made outside the inventory screen, and it counts all the same.
            Entity::Create("Extra Slot").AddComponent<Slot>();
        }
        // Destroyed slots need a frame to leave the slot list, and the count is asserted right
        // after it.
        Tick();
        ASSERT_EQ(Slot::List().size(), static_cast<std::size_t>(c.slots - c.slotsRemoved + c.slotsAdded));
        // Drops what the preparation has written and played, so the checks below see only the
        // extra tool and the letter.
        journal.clear();
        audio->Clear();

        inventory->AddItem(&MakeItem("Extra", ItemType::TOOL));
        EXPECT_EQ(inventory->Items().size(), static_cast<std::size_t>(c.toolsBefore + (c.accepted ? 1 : 0)));
        EXPECT_EQ(audio->Count("play", "Get Item"), c.accepted ? 1 : 0);
        EXPECT_EQ(journal,
                  c.accepted ? Journal{"item added Extra " + std::to_string(c.toolsBefore + 1)} : Journal{});

        // Runs in every case, also where the tool was just refused, to show that full slots do not
        // hold back a letter.
        inventory->AddItem(&MakeItem("Letter A", ItemType::LETTER));
        EXPECT_EQ(HeldLetters(), Journal{"Letter A"});
        EXPECT_EQ(audio->Count("play", "Get Letter"), 1);
        // A refused tool is turned away quietly, without a warning or an error.
        EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
    }
}

TEST_F(InventoryTest, AddingPlaysThePickUpSoundAndRaisesTheEventOfItsKind) {
    Build(6);
    Item& candle = MakeItem("Candle", ItemType::TOOL);
    Item& ring = MakeItem("Ring", ItemType::TOOL);
    Item& letter = MakeItem("LetterE", ItemType::LETTER);
    Item& plain = MakeItem("Pebble", ItemType::NONE);

    inventory->AddItem(&candle);
    // An item of type NONE goes into neither list and causes no event and no sound, just like the
    // null below.
    inventory->AddItem(&plain);
    inventory->AddItem(nullptr);
    inventory->AddItem(&letter);
    inventory->AddItem(&ring);
    // The same tool a second time is accepted and takes another place.
    inventory->AddItem(&candle);

    // The count leaves letters out: the ring is number 2 although a letter came before it.
    EXPECT_EQ(journal, (Journal{"item added Candle 1", "letter added LetterE", "item added Ring 2",
                                "item added Candle 3"}));
    EXPECT_EQ(Held(), (Journal{"Candle", "Ring", "Candle"}));
    EXPECT_EQ(HeldLetters(), Journal{"LetterE"});
    EXPECT_EQ(audio->Summary(),
              (Journal{"play:Get Item", "play:Get Letter", "play:Get Item", "play:Get Item"}));
}

TEST_F(InventoryTest, RemovingRaisesTheFormerIndexAndLeavesTheRestInOrder) {
    Build(6);
    Item& candle = MakeItem("Candle", ItemType::TOOL);
    Item& ring = MakeItem("Ring", ItemType::TOOL);
    Item& key = MakeItem("Key", ItemType::TOOL);
    Item& letterA = MakeItem("LetterA", ItemType::LETTER);
    Item& letterB = MakeItem("LetterB", ItemType::LETTER);
    Item& stranger = MakeItem("Stranger", ItemType::TOOL);
    // The candle goes in twice, as the first and the last of four tools, so that its removal has
    // to choose between two places.
    for (Item* item : {&candle, &ring, &key, &letterA, &letterB, &candle}) {
        inventory->AddItem(item);
    }
    journal.clear();

    struct Step {
        Item* removed;
        Journal event;
        Journal tools;
        Journal letters;
    };
    // The steps build on each other. Without the ring the tools are Candle, Key, Candle; removing
    // the candle takes the first one, index 0, and the last step finds the other at index 1. Items
    // not held, such as the letter removed a second time, raise no event and change nothing.
    const Step steps[] = {
        {&ring, {"item removed 1"}, {"Candle", "Key", "Candle"}, {"LetterA", "LetterB"}},
        {&stranger, {}, {"Candle", "Key", "Candle"}, {"LetterA", "LetterB"}},
        {nullptr, {}, {"Candle", "Key", "Candle"}, {"LetterA", "LetterB"}},
        {&candle, {"item removed 0"}, {"Key", "Candle"}, {"LetterA", "LetterB"}},
        {&letterA, {"letter removed LetterA"}, {"Key", "Candle"}, {"LetterB"}},
        {&letterA, {}, {"Key", "Candle"}, {"LetterB"}},
        {&candle, {"item removed 1"}, {"Key"}, {"LetterB"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.removed != nullptr ? step.removed->itemName : "nothing");
        journal.clear();
        inventory->RemoveItem(step.removed);
        EXPECT_EQ(journal, step.event);
        EXPECT_EQ(Held(), step.tools);
        EXPECT_EQ(HeldLetters(), step.letters);
    }
}

TEST_F(InventoryTest, ResetEmptiesBothListsSilently) {
    Build(6);
    inventory->AddItem(&MakeItem("Candle", ItemType::TOOL));
    inventory->AddItem(&MakeItem("LetterA", ItemType::LETTER));
    journal.clear();
    // Listeners get no removal events for what is dropped here.
    inventory->ResetInventory();
    EXPECT_TRUE(inventory->Items().empty());
    EXPECT_TRUE(inventory->Letters().empty());
    EXPECT_TRUE(journal.empty());
    inventory->AddItem(&MakeItem("Ring", ItemType::TOOL));
    // Counting starts again at 1, so nothing of the earlier tools remains.
    EXPECT_EQ(journal, Journal{"item added Ring 1"});
}

TEST_F(InventoryTest, WithoutAnAudioPlayerItemsAreStillTakenWithAWarning) {
    Build(6, false);
    inventory->AddItem(&MakeItem("Candle", ItemType::TOOL));
    inventory->AddItem(&MakeItem("LetterA", ItemType::LETTER));
    EXPECT_EQ(journal, (Journal{"item added Candle 1", "letter added LetterA"}));
    // Nothing is played for either item, yet both are taken and announced.
    EXPECT_TRUE(audio->Summary().empty());
    // Two equal lines are expected: one warning for the tool and one for the letter.
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>(2, "Inventory has no AudioPlayer to play the pick-up sound.")));
}

}  // namespace
