/*
 * Checks the reaction that presents a found item and the one that takes an item away, both of
 * which work through the UI manager. The fixture wires that manager to an inventory and a hidden
 * screen, and the player starts with one tool and two letters. Presenting an item opens the screen
 * and leaves the inventory alone. Taking one away removes the item configured on the reaction or,
 * when none is configured, the one last dropped on the target object.
 */
#include "game/gameplay/catalogue/ItemReactions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing.h"
#include "engine/ui/ui.h"
#include "game/audio/AudioPlayer.h"
#include "game/gameplay/Inventory.h"
#include "game/gameplay/Slot.h"
#include "game/ui/ItemCollectedScreen.h"
#include "game/ui/UiManager.h"
#include "tests/game/gameplay/catalogue/CatalogueRig.h"

namespace Tarvix::Lumora {
namespace {

using catalogue_testing::MakeItem;

class ItemReactionsTest : public catalogue_testing::CatalogueTest {
  protected:
    // A UI manager with its inventory (two tool slots) and item-collected screen; a touchable
    // letter box on which items are dropped.
    void SetUp() override {
        CatalogueTest::SetUp();
        BuildRoom([this] {
            engine::Entity& canvas = engine::Entity::Create("Canvas");
            canvas.AddComponent<engine::Canvas>();
            for (const char* name : {"Slot 1", "Slot 2"}) {
                engine::Entity& slot = engine::Entity::Create(name, &canvas);
                slot.AddComponent<engine::RectTransform>();
                slot.AddComponent<Slot>();
            }
            engine::Entity& inventoryEntity = engine::Entity::Create("Inventory");
            inventoryEntity.AddComponent<Audio::AudioPlayer>();
            inventory = &inventoryEntity.AddComponent<::Inventory>();

            engine::Entity& screenEntity = engine::Entity::Create("Item Collected Screen", &canvas);
            screenEntity.AddComponent<engine::RectTransform>();
            engine::Entity& frame = engine::Entity::Create("Frame", &screenEntity);
            frame.AddComponent<engine::RectTransform>();
            screen = &screenEntity.AddComponent<ItemCollectedScreen>();
            screen->_itemParent = &frame;

            ui = &engine::Entity::Create("UI Manager").AddComponent<UiManager>();
            ui->_inventory = inventory;
            ui->_itemCollectedScreen = screen;
            box = &AddObject("Letter Box");
        });
        letterE = &MakeItem("Letter E", ItemType::LETTER, "LetterE");
        letterS = &MakeItem("Letter S", ItemType::LETTER, "LetterS");
        oldKey = &MakeItem("Old Key", ItemType::TOOL, "OldKey");
        // The items are added once the room is built, and the log is cleared after them, so the
        // tests start with a filled inventory and an empty log.
        for (Item* item : {letterE, letterS, oldKey}) {
            inventory->AddItem(item);
        }
        log.Clear();
    }

    // Reads the general list before the letters, so the result does not follow the order of
    // adding: Letter E, Letter S and Old Key went in, and Old Key, Letter E, Letter S comes out.
    std::vector<std::string> Held() const {
        std::vector<std::string> names;
        for (const auto* list : {&inventory->Items(), &inventory->Letters()}) {
            for (const auto& item : *list) {
                names.push_back(item->name);
            }
        }
        return names;
    }

    ::Inventory* inventory = nullptr;
    ItemCollectedScreen* screen = nullptr;
    UiManager* ui = nullptr;
    BasicObject* box = nullptr;
    Item* letterE = nullptr;
    Item* letterS = nullptr;
    Item* oldKey = nullptr;
};

TEST_F(ItemReactionsTest, GetItemShowsTheItemCollectedScreen) {
    Item& silverKey = MakeItem("Silver Key", ItemType::TOOL, "SilverKey");
    auto& get = engine::Assets::Create<GetItem>("Find Silver Key");
    get.item = &silverKey;
    // The screen has to start hidden, or finding it active after the reaction would prove nothing.
    ASSERT_FALSE(screen->entity().activeSelf());
    get.React(*box);
    EXPECT_EQ(ui->ShownItem(), &silverKey);
    EXPECT_EQ(screen->Item(), &silverKey);
    EXPECT_TRUE(screen->entity().activeSelf());
    EXPECT_EQ(Held(), (std::vector<std::string>{"Old Key", "Letter E", "Letter S"}))
        << "the item waits for the player to confirm the screen";
}

TEST_F(ItemReactionsTest, LostItemRemovesTheConfiguredItem) {
    auto& lose = engine::Assets::Create<LostItem>("Lose Key");
    lose._item = oldKey;
    // The box has just received Letter E, yet Old Key is what disappears: a configured item takes
    // precedence over the dropped one.
    box->Activate(*letterE);
    lose.React(*box);
    EXPECT_EQ(Held(), (std::vector<std::string>{"Letter E", "Letter S"}));
    EXPECT_EQ(log.Texts(),
              (std::vector<std::string>{"Letter Box Drag Activation with Letter E!", "LostItem"}));
}

TEST_F(ItemReactionsTest, LostItemWithoutConfiguredItemRemovesEachItemUsed) {
    auto& lose = engine::Assets::Create<LostItem>("Lose Used");
    // The item to remove is looked up afresh at each reaction, so the same asset takes Letter S
    // after this drop and Old Key after the next.
    box->Activate(*letterS);
    lose.React(*box);
    EXPECT_EQ(Held(), (std::vector<std::string>{"Old Key", "Letter E"}));
    box->Activate(*oldKey);
    lose.React(*box);
    EXPECT_EQ(Held(), std::vector<std::string>{"Letter E"});
    EXPECT_EQ(lose._item, nullptr) << "the configuration is left as it was";

    log.Clear();
    // Nothing has been dropped on this object and the reaction has no configured item, so there is
    // nothing to remove. The reaction still writes its log line.
    AddObject("Untouched").entity().AddComponent<Audio::AudioPlayer>();
    lose.React(*engine::Entity::Find("Untouched")->GetComponent<BasicObject>());
    EXPECT_EQ(Held(), std::vector<std::string>{"Letter E"}) << "nothing was dropped there";
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"LostItem"});
}

TEST_F(ItemReactionsTest, NothingHappensWithoutUiManager) {
    auto& get = engine::Assets::Create<GetItem>("Find");
    get.item = letterE;
    auto& lose = engine::Assets::Create<LostItem>("Lose");
    lose._item = letterE;
    // Both reactions are fully configured, so the missing manager is the only thing left to stop
    // them. The screen and the inventory sit on entities of their own and can still be inspected
    // afterwards.
    engine::Destroy(ui->entity());
    Tick();
    log.Clear();
    get.React(*box);
    lose.React(*box);
    EXPECT_FALSE(screen->entity().activeSelf());
    EXPECT_EQ(Held(), (std::vector<std::string>{"Old Key", "Letter E", "Letter S"}));
    // Not even the LostItem line appears, although it is logged when there is merely no item to
    // remove, so the reaction gives up before logging if it finds no manager.
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(ItemReactionsTest, InitialisationDoesNothing) {
    auto& get = engine::Assets::Create<GetItem>("Find");
    auto& lose = engine::Assets::Create<LostItem>("Lose");
    for (Reaction* reaction : std::vector<Reaction*>{&get, &lose}) {
        EXPECT_NO_THROW(reaction->Init());
        EXPECT_NO_THROW(reaction->Init(box->entity()));
    }
    // Init must not fill in an item from the entity it is given, because a configured item would
    // change what later reactions remove.
    EXPECT_EQ(get.item, nullptr);
    EXPECT_EQ(lose._item, nullptr);
}

}  // namespace
}  // namespace Tarvix::Lumora
