/*
 * Follows a found item through UiManager: it is displayed on the collected screen, a click sends
 * its picture flying to a slot, and the landing puts it into the inventory. Build comes first in
 * these tests, since it creates the scene and fills the pointers that the checks read. Frames of a
 * fixed length drive the flight, so a test can stop halfway, at the slot or just after the
 * landing. Further tests cover the ways round this path: no flight, a second click, items that
 * queue up, an item of no kind and a lost inventory.
 */
#include "game/ui/UiManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/testing.h"
#include "game/core/GameManager.h"
#include "game/ui/DialogBar.h"
#include "game/ui/ItemFoundBasicAnimation.h"
#include "tests/game/audio/AudioRig.h"
#include "tests/game/ui/UiRig.h"

namespace {

using ui_testing::Item;
using ui_testing::ItemType;
using ui_testing::MakeItem;
using ui_testing::Must;

// What a test may change about the scene before it is built. An empty level means that no
// GameManager exists at all, which is different from any level value. Switching off a flight or
// the inventory leaves that field of the manager unset.
struct Options {
    std::optional<ARLevel> level = ARLevel::Orlith;
    bool toolFlight = true;
    bool letterFlight = true;
    bool inventory = true;
    int toolSlots = 3;
    std::vector<std::string> letterSlots = {"E", "S"};
};

class UiManagerTest : public ui_testing::UiTest {
  protected:
    // A flight of 0.25 s takes exactly 8 of these frames. Both numbers are exact in binary, so
    // positions can be compared for equality without a tolerance.
    static constexpr double kStep = 1.0 / 32.0;

    void Build(const Options& options = {}) {
        // Recording is installed before the scene exists, so sounds played while it wakes would be
        // recorded too.
        audio = &engine::RecordingAudioOutput::Install();
        Construct([&] {
            Tarvix::Lumora::Audio::testing::BuildAudioRig();
            // The level is set within the recipe, so it is already known when the manager wakes
            // and decides whether to show the inventory.
            if (options.level) {
                engine::Entity::Create("Game Manager").AddComponent<GameManager>().SetLevel(*options.level);
            }
            auto& barEntity = engine::Entity::Create("Dialog Bar");
            barText = &barEntity.AddComponent<engine::Text>();
            barEntity.AddComponent<DialogBar>();

            rig = ui_testing::BuildInventoryRig(options.toolSlots, options.letterSlots);
            // Starts hidden, so that finding it shown later proves that the manager opened it.
            rig.screen->entity().SetActive(false);

            // This screen is left active, the reverse of the inventory screen: finding it hidden
            // after Build proves that the manager closed it.
            auto& screenEntity = engine::Entity::Create("Item Collected Screen", rig.canvas);
            screenEntity.AddComponent<engine::RectTransform>();
            auto& frame = engine::Entity::Create("Frame", &screenEntity);
            frame.AddComponent<engine::RectTransform>();
            collected = &screenEntity.AddComponent<ItemCollectedScreen>();
            collected->_itemParent = &frame;

            gameOver = &engine::Entity::Create("Game Over Pop-up", rig.canvas);
            gameOver->SetActive(false);

            auto& managerEntity = engine::Entity::Create("UI Manager");
            managerEntity.AddComponent<Tarvix::Lumora::Audio::AudioPlayer>();
            // The fields below must be filled inside the recipe, because the manager already uses
            // the inventory and the screens when it wakes.
            manager = &managerEntity.AddComponent<UiManager>();
            if (options.inventory) {
                manager->_inventory = rig.inventory;
            }
            manager->_inventoryScreen = rig.screen;
            manager->_itemCollectedScreen = collected;
            manager->_gameOverPopUp = gameOver;
            manager->_getItem = &engine::Assets::Create<engine::AudioClip>("Get Item", 1.0f);
            // Tools and letters share one flight asset, so both take the same 8 frames.
            auto& flight = engine::Assets::Create<ItemFoundBasicAnimation>("Collect Item Animation");
            flight.animationDuration = 0.25f;
            if (options.toolFlight) {
                manager->_collectItemAnimation = &flight;
            }
            if (options.letterFlight) {
                manager->_collectBonusAnimation = &flight;
            }
        });
        manager->ItemCollectedScreenClicked.Add([this] { ++clicks; });
        Tick(kStep);
    }
    // The names of the tools held by the inventory.
    std::vector<std::string> Held() const {
        std::vector<std::string> names;
        for (const auto& item : rig.inventory->Items()) {
            names.push_back(item->name);
        }
        return names;
    }
    // Reads the screen's own flag, whatever the state of the canvas above it.
    bool ScreenShown() const { return collected->entity().activeSelf(); }

    ui_testing::InventoryRig rig;
    engine::RecordingAudioOutput* audio = nullptr;
    UiManager* manager = nullptr;
    ItemCollectedScreen* collected = nullptr;
    engine::Entity* gameOver = nullptr;
    engine::Text* barText = nullptr;
    int clicks = 0;
};

// Covers the tutorial, two other levels and a scene without a GameManager. The tutorial alone
// keeps the inventory screen hidden; having no level counts as being outside it.
TEST_F(UiManagerTest, WakesHidingTheCollectedScreenAndShowingTheInventoryOutsideTheTutorial) {
    struct Case {
        std::optional<ARLevel> level;
        bool inventoryShown;
    };
    ForEachCase({Case{ARLevel::Orlith, true}, Case{ARLevel::Haunted, true}, Case{ARLevel::Tutorial, false},
                 Case{std::nullopt, true}},
                [&](const Case& c) {
                    Options options;
                    options.level = c.level;
                    Build(options);
                    EXPECT_EQ(UiManager::Instance(), manager);
                    EXPECT_EQ(manager->Inventory(), rig.inventory);
                    EXPECT_EQ(manager->InventoryScreen(), rig.screen);
                    EXPECT_EQ(rig.screen->entity().activeSelf(), c.inventoryShown);
                    EXPECT_FALSE(ScreenShown());
                    EXPECT_EQ(log.Texts(engine::LogLevel::Info), std::vector<std::string>{"awake"});
                });
}

// Hiding the collected screen on waking depends on the inventory being set. Without one the screen
// keeps the active state that Build gave it.
TEST_F(UiManagerTest, WithoutAnInventoryTheCollectedScreenIsLeftAsItIs) {
    Options options;
    options.inventory = false;
    Build(options);
    EXPECT_TRUE(ScreenShown());
}

TEST_F(UiManagerTest, ALaterManagerRemovesItsEntityUntilTheFirstIsGone) {
    Build();
    auto& second = engine::Entity::Create("Second UI Manager");
    // A Ref turns empty once its entity is destroyed, which a plain reference could not show.
    engine::Ref<engine::Entity> secondEntity = &second;
    second.AddComponent<UiManager>();
    EXPECT_EQ(log.Texts(engine::LogLevel::Info), (std::vector<std::string>{"awake", "awake"}));
    // The second manager has woken and logged, yet the first stays the instance. The entity of the
    // second is gone after the next frame.
    EXPECT_EQ(UiManager::Instance(), manager);
    Tick();
    EXPECT_FALSE(secondEntity);

    engine::Destroy(manager->entity());
    Tick();
    EXPECT_EQ(UiManager::Instance(), nullptr);
    auto& third = engine::Entity::Create("Third UI Manager").AddComponent<UiManager>();
    EXPECT_EQ(UiManager::Instance(), &third);

    // One whose entity is on its way out in this very frame no longer counts either.
    engine::Destroy(third.entity());
    auto& fourth = engine::Entity::Create("Fourth UI Manager").AddComponent<UiManager>();
    EXPECT_EQ(UiManager::Instance(), &fourth);
    // The third manager is really removed in this frame. Its removal must not clear the instance,
    // which by now belongs to the fourth.
    Tick();
    EXPECT_EQ(UiManager::Instance(), &fourth);
}

TEST_F(UiManagerTest, DisplayingAnItemShowsItWithItsSoundAndHint) {
    Build();
    Item& ring = MakeItem("Ring", ItemType::TOOL);
    manager->DisplayItemCollectedScreen(&ring);
    EXPECT_TRUE(ScreenShown());
    EXPECT_EQ(manager->ShownItem(), &ring);
    EXPECT_EQ(collected->Item(), &ring);
    ASSERT_NE(collected->ItemEntity(), nullptr);
    EXPECT_EQ(collected->ItemEntity()->name, "Ring");
    EXPECT_EQ(audio->Count("play", "Get Item"), 1);
    EXPECT_EQ(barText->text, "Ring");
    // Displaying is not collecting: the inventory stays empty until the click.
    EXPECT_TRUE(rig.inventory->Items().empty());

    // A null item is ignored. The ring stays on show and the sound count remains at 1.
    manager->DisplayItemCollectedScreen(nullptr);
    EXPECT_EQ(manager->ShownItem(), &ring);
    EXPECT_EQ(audio->Count("play", "Get Item"), 1);
    // No flight is built for no item, even while one is shown.
    EXPECT_EQ(manager->GenerateAnimationWrapper(nullptr), nullptr);
}

TEST_F(UiManagerTest, WithoutAFlightTheClickAddsTheItemAtOnce) {
    Options options;
    options.toolFlight = false;
    Build(options);
    Item& ring = MakeItem("Ring", ItemType::TOOL);
    manager->DisplayItemCollectedScreen(&ring);
    // Taken before the click, because the screen lets go of its picture when the item is added.
    // The Ref then shows that the picture itself is destroyed by the next frame.
    engine::Ref<engine::Entity> picture = collected->ItemEntity();
    manager->CollectItemScreen_OnClick();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Held(), std::vector<std::string>{"Ring"});
    EXPECT_FALSE(ScreenShown());
    EXPECT_EQ(manager->ShownItem(), nullptr);
    EXPECT_EQ(collected->ItemEntity(), nullptr);
    EXPECT_EQ(rig.tools[0]->ItemEntity()->name, "Ring");
    Tick();
    EXPECT_FALSE(picture);
}

TEST_F(UiManagerTest, TheItemFliesIntoItsSlotAndEntersTheInventoryWhenItLands) {
    Build();
    // Match fills tool slot 0, so the ring has to aim for slot 1.
    rig.inventory->AddItem(&MakeItem("Match", ItemType::TOOL));
    Item& ring = MakeItem("Ring", ItemType::TOOL);
    manager->DisplayItemCollectedScreen(&ring);
    engine::Ref<engine::Entity> picture = collected->ItemEntity();
    const engine::Vector3 start = picture->transform().position();
    const engine::Vector3 slot = rig.tools[1]->transform().position();
    // If both points were equal, the position checks below would pass without any movement.
    ASSERT_NE(start, slot);
    manager->CollectItemScreen_OnClick();
    ASSERT_NE(manager->CurrentCollectAnimation(), nullptr);
    Frames(4, kStep);
    // Four frames are 4/32 = 0.125 s, half of the 0.25 s flight, and the movement is linear, so
    // the picture is at the midpoint.
    EXPECT_EQ(picture->transform().position(), start + (slot - start) * 0.5f);
    Frames(4, kStep);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ScreenShown());
    // After 8 frames the picture has reached the slot, but the item is not held yet. The landing
    // is handled in the ninth frame, and until then the screen stays open.
    EXPECT_EQ(Held(), std::vector<std::string>{"Match"});

    EXPECT_EQ(picture->transform().position(), slot);
    EXPECT_EQ(Held(), std::vector<std::string>{"Match"});
    Tick(kStep);
    EXPECT_EQ(Held(), (std::vector<std::string>{"Match", "Ring"}));
    EXPECT_FALSE(ScreenShown());
    EXPECT_EQ(manager->CurrentCollectAnimation(), nullptr);
    EXPECT_EQ(rig.tools[1]->ItemEntity()->name, "Ring");
    // Destruction is carried out with a frame, so the picture is checked one frame after the
    // landing.
    Tick(kStep);
    EXPECT_FALSE(picture);
}

TEST_F(UiManagerTest, ASecondClickDuringTheFlightLandsItAtOnceAndAddsNothingMore) {
    Build();
    Item& ring = MakeItem("Ring", ItemType::TOOL);
    manager->DisplayItemCollectedScreen(&ring);
    manager->CollectItemScreen_OnClick();
    Frames(3, kStep);
    engine::Ref<engine::Entity> picture = collected->ItemEntity();
    // Three of the 8 frames have passed, so this point lies between the screen and the slot.
    const engine::Vector3 midFlight = picture->transform().position();

    manager->CollectItemScreen_OnClick();
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(Held(), std::vector<std::string>{"Ring"});
    EXPECT_FALSE(ScreenShown());
    EXPECT_EQ(manager->CurrentCollectAnimation(), nullptr);
    // The second click adds the item without moving the picture on to the slot. It can still be
    // read here because no frame has run since the click.
    EXPECT_EQ(picture->transform().position(), midFlight);

    // The cancelled flight had 5 frames left. Twenty are more than enough for it to land and add
    // the ring twice if it were still running.
    Frames(20, kStep);
    EXPECT_EQ(Held(), std::vector<std::string>{"Ring"});
    EXPECT_EQ(rig.inventory->Letters().size(), 0u);
}

TEST_F(UiManagerTest, LettersFlyToTheirOwnSlotOrEnterAtOnce) {
    Build();
    Item& e = MakeItem("LetterE", ItemType::LETTER);
    manager->DisplayItemCollectedScreen(&e);
    // A letter goes to the slot labelled with it, here the first of E and S, and not simply to the
    // next free one.
    EXPECT_EQ(manager->GetFirstEmptySlot(&e), rig.letters[0]);
    manager->CollectItemScreen_OnClick();
    EXPECT_NE(manager->CurrentCollectAnimation(), nullptr);
    // Eight frames of flight and one for the landing.
    Frames(9, kStep);
    EXPECT_EQ(rig.inventory->Letters().size(), 1u);
    EXPECT_EQ(Must(rig.letters[0]->ItemEntity()).name, "LetterE");

    // No slot takes the letter P: it enters without a flight.
    Item& p = MakeItem("LetterP", ItemType::LETTER);
    manager->DisplayItemCollectedScreen(&p);
    EXPECT_EQ(manager->GetFirstEmptySlot(&p), nullptr);
    manager->CollectItemScreen_OnClick();
    EXPECT_EQ(manager->CurrentCollectAnimation(), nullptr);
    // A letter without a slot is still kept: the inventory now holds two letters although one of
    // them has no place on the screen.
    EXPECT_EQ(rig.inventory->Letters().size(), 2u);
    EXPECT_FALSE(ScreenShown());
}

TEST_F(UiManagerTest, WithEveryToolSlotTakenTheFlightEndsOnTheLastSlot) {
    Options options;
    // Two tool slots and three letter slots make five in all, so a third tool exceeds its own row
    // but not the total.
    options.toolSlots = 2;
    options.letterSlots = {"E", "S", "C"};
    Build(options);
    rig.inventory->AddItem(&MakeItem("Match", ItemType::TOOL));
    rig.inventory->AddItem(&MakeItem("Paper", ItemType::TOOL));
    manager->DisplayItemCollectedScreen(&MakeItem("Ring", ItemType::TOOL));
    // With no free tool slot left, the search falls back to the last one instead of returning
    // null, so there is still a target to fly to.
    EXPECT_EQ(manager->GetFirstEmptySlot(manager->ShownItem()), rig.tools[1]);
    engine::Ref<engine::Entity> picture = collected->ItemEntity();
    const engine::Vector3 lastSlot = rig.tools[1]->transform().position();
    ASSERT_NE(picture->transform().position(), lastSlot);
    manager->CollectItemScreen_OnClick();
    Frames(8, kStep);
    EXPECT_EQ(picture->transform().position(), lastSlot);
    Tick(kStep);
    // The inventory counts every slot alive and takes the tool; the full row does not show it.
    EXPECT_EQ(Held(), (std::vector<std::string>{"Match", "Paper", "Ring"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Inventory is full. Item will not be added."));
}

TEST_F(UiManagerTest, AnItemOfNoKindStopsTheCollectionAndStaysOnTheScreen) {
    Build();
    Item& odd = MakeItem("Odd", ItemType::NONE);
    manager->DisplayItemCollectedScreen(&odd);
    try {
        manager->CollectItemScreen_OnClick();
        // Reached when nothing was thrown, which would otherwise let the test pass unnoticed.
        FAIL() << "expected an argument error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Unknown item type NONE.");
    }
    // The click is announced before the item's type is looked at, so it counts even though the
    // collection throws. The item stays on show and is not added.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(ScreenShown());
    EXPECT_EQ(manager->ShownItem(), &odd);
    EXPECT_TRUE(rig.inventory->Items().empty());

    try {
        manager->GetFirstEmptySlot(&odd);
        FAIL() << "expected an argument error";
    } catch (const std::invalid_argument& error) {
        // The text differs from the one thrown by the click, so the two checks tell the two
        // sources apart.
        EXPECT_STREQ(error.what(), "Item type not yet handled.");
    }
    // No item means no slot, and no exception either.
    EXPECT_EQ(manager->GetFirstEmptySlot(nullptr), nullptr);
}

TEST_F(UiManagerTest, AMissingInventoryAtCollectionIsAnErrorAndHidesTheScreen) {
    Build();
    Item& ring = MakeItem("Ring", ItemType::TOOL);
    manager->DisplayItemCollectedScreen(&ring);
    // Destroyed after the item is on show, and followed by a frame so that the manager's reference
    // is really empty at the click.
    engine::Destroy(rig.inventory->entity());
    Tick();
    manager->CollectItemScreen_OnClick();
    EXPECT_EQ(log.Texts(engine::LogLevel::Error),
              std::vector<std::string>{"Couldn't add item Ring (Item) to inventory. Reference is missing."});
    EXPECT_FALSE(ScreenShown());
    // The missing inventory is noticed before the click is announced, so listeners hear nothing,
    // unlike with the item of no kind.
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiManagerTest, AnItemShownDuringAFlightLetsTheFlightLandFirst) {
    Build();
    Item& ring = MakeItem("Ring", ItemType::TOOL);
    Item& key = MakeItem("OldKey", ItemType::TOOL);
    manager->DisplayItemCollectedScreen(&ring);
    manager->CollectItemScreen_OnClick();
    Frames(2, kStep);
    manager->DisplayItemCollectedScreen(&key);
    // Two of the 8 frames have passed. Displaying the key lands the ring at once, so it is held
    // without another frame, and the screen is free for the key.
    EXPECT_EQ(Held(), std::vector<std::string>{"Ring"});
    EXPECT_TRUE(ScreenShown());
    EXPECT_EQ(Must(collected->ItemEntity()).name, "OldKey");
    manager->CollectItemScreen_OnClick();
    // One frame more than the 9 that the flight and landing need.
    Frames(10, kStep);
    EXPECT_EQ(Held(), (std::vector<std::string>{"Ring", "OldKey"}));
}

// Items given while another waits for its click are presented in turn, and each one is kept.
TEST_F(UiManagerTest, ItemsGivenWhileOneWaitsArePresentedInTurn) {
    Build();
    Item& ring = MakeItem("Ring", ItemType::TOOL);
    Item& key = MakeItem("OldKey", ItemType::TOOL);
    Item& letter = MakeItem("LetterE", ItemType::LETTER);
    manager->DisplayItemCollectedScreen(&ring);
    manager->DisplayItemCollectedScreen(&key);
    manager->DisplayItemCollectedScreen(&letter);
    // The two later items wait in line and leave the one on show untouched.
    EXPECT_EQ(manager->ShownItem(), &ring);
    EXPECT_EQ(Must(collected->ItemEntity()).name, "Ring");

    // What is expected after one click and the end of its flight.
    struct Step {
        const char* shownAfter;  // nullptr: the screen is hidden
        std::vector<std::string> held;
    };
    // The first click stores the ring and brings up the key, and the second stores the key and
    // brings up the letter. The third leaves the tools unchanged, because the letter goes into the
    // separate list of letters.
    const Step steps[] = {
        {"OldKey", {"Ring"}}, {"LetterE", {"Ring", "OldKey"}}, {nullptr, {"Ring", "OldKey"}}};
    for (const Step& step : steps) {
        manager->CollectItemScreen_OnClick();
        Frames(12, kStep);
        EXPECT_EQ(Held(), step.held);
        if (step.shownAfter == nullptr) {
            EXPECT_FALSE(ScreenShown());
            EXPECT_EQ(manager->ShownItem(), nullptr);
        } else {
            EXPECT_TRUE(ScreenShown());
            ASSERT_NE(manager->ShownItem(), nullptr);
            EXPECT_EQ(manager->ShownItem()->name, step.shownAfter);
            EXPECT_EQ(Must(collected->ItemEntity()).name, step.shownAfter);
        }
    }
    // Stops the test before the index below if the letter was lost.
    ASSERT_EQ(rig.inventory->Letters().size(), 1u);
    EXPECT_EQ(rig.inventory->Letters()[0].Get(), &letter);
    EXPECT_EQ(clicks, 3);

    // One given during a flight still waits behind the ones already waiting.
    Item& doll = MakeItem("EvilDoll", ItemType::TOOL);
    Item& box = MakeItem("MusicBox", ItemType::TOOL);
    // Taken out so that the ring can be collected again and appears once in the final list.
    rig.inventory->RemoveItem(&ring);
    manager->DisplayItemCollectedScreen(&doll);
    manager->DisplayItemCollectedScreen(&box);
    manager->CollectItemScreen_OnClick();
    Frames(2, kStep);
    // Doll is in flight and box is waiting. This call lands doll at once and brings up box, while
    // ring joins the line behind it.
    manager->DisplayItemCollectedScreen(&ring);
    EXPECT_EQ(Held(), (std::vector<std::string>{"OldKey", "EvilDoll"}));
    EXPECT_EQ(manager->ShownItem(), &box);
    manager->CollectItemScreen_OnClick();
    Frames(12, kStep);
    EXPECT_EQ(manager->ShownItem(), &ring);
    manager->CollectItemScreen_OnClick();
    Frames(12, kStep);
    // Four tools are held with three tool slots, since the two letter slots count towards the
    // total as well.
    EXPECT_EQ(Held(), (std::vector<std::string>{"OldKey", "EvilDoll", "MusicBox", "Ring"}));
    EXPECT_FALSE(ScreenShown());
}

TEST_F(UiManagerTest, GameOverPopUpIsShownOnRequest) {
    Build();
    // Build leaves the pop-up inactive, so this call is what shows it.
    manager->DisplayGameOverPopUp();
    EXPECT_TRUE(gameOver->activeSelf());
}

}  // namespace
