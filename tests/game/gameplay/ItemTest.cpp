/*
 * Checks how an Item asset turns into entities: the inventory entity, built from scratch or copied
 * from a template, and the separate drag image. The fixture builds a canvas with one slot and one
 * drop target, and the tests ask the asset for an entity under a given parent and read its
 * components back. One test carries the entity on through the slot and a simulated drag, so that
 * the journal, the target and the recorded audio show the whole path. The last test needs no scene
 * and covers the item type names in both directions.
 */
#include "game/gameplay/Item.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/RecordingAudioOutput.h"
#include "engine/input/InputSimulator.h"
#include "engine/testing.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "game/audio/AudioPlayer.h"
#include "game/gameplay/BasicItem.h"
#include "game/gameplay/Slot.h"
#include "tests/game/audio/AudioRig.h"
#include "tests/game/gameplay/GameplayRig.h"

namespace Tarvix::Lumora {
namespace {

using engine::Entity;
using engine::InputSimulator;
using engine::Vector2;
using engine::Vector3;
using testing::Journal;

// The pointers below own nothing. SetUp fills them anew for each test, because gtest builds a
// fresh fixture every time.
class ItemTest : public engine::testing::RuntimeTest {
  protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        audio = &engine::RecordingAudioOutput::Install();
        item = &engine::Assets::Create<Item>("Candle Asset");
        item->itemName = "Candle";
        item->type = ItemType::TOOL;
        // The two sizes differ while the slot is a square of 120, so an image that did not
        // preserve its aspect would be distorted when stretched over the slot.
        item->sprite = &engine::Assets::Create<engine::Sprite>("Candle Sprite", 32.0f, 64.0f);
        item->dragSound = &engine::Assets::Create<engine::AudioClip>("Scrape", 0.5f);
        LoadScene("Inventory", [this] {
            Audio::testing::BuildAudioRig(2);
            // The event system and the canvas's raycaster serve the simulated drag, the one step
            // here that goes through pointer input.
            Entity::Create("EventSystem").AddComponent<engine::EventSystem>();
            Entity& canvasEntity = Entity::Create("Inventory Canvas");
            canvas = &canvasEntity.AddComponent<engine::Canvas>();
            canvasEntity.AddComponent<engine::GraphicRaycaster>();
            slotEntity = &Entity::Create("Slot 1", &canvasEntity);
            auto& rect = slotEntity->AddComponent<engine::RectTransform>();
            // The slot is at x -200 and the target at x 200, so a drag between them has 400 units
            // to cover.
            rect.anchoredPosition = {-200, 0};
            rect.sizeDelta = {120, 120};
            slot = &slotEntity->AddComponent<Slot>();
            Entity& target = Entity::Create("Candle Holder", &canvasEntity);
            target.AddComponent<engine::RectTransform>().anchoredPosition = {200, 0};
            // The image gives the raycaster a graphic to hit on the target; BasicItem then takes
            // the drop.
            target.AddComponent<engine::Image>();
            holder = &target.AddComponent<BasicItem>();
            auto& drop = engine::Assets::Create<Interaction>("holder drop");
            drop._defaultReactionCollection._reactions = {&testing::MakeReaction(journal, "light")};
            holder->_dragInteraction = &drop;
        });
    }

    Journal journal;
    engine::RecordingAudioOutput* audio = nullptr;
    Item* item = nullptr;
    engine::Canvas* canvas = nullptr;
    Entity* slotEntity = nullptr;
    Slot* slot = nullptr;
    BasicItem* holder = nullptr;
};

TEST_F(ItemTest, WithoutATemplateTheInventoryEntityIsADraggableImageStretchedOverItsParent) {
    Entity& made = item->InstanciateEntity(&slotEntity->transform());
    // The name comes from the asset, "Candle Asset", and not from itemName, which is "Candle".
    EXPECT_EQ(made.name, "Candle Asset");
    EXPECT_EQ(made.parent(), slotEntity);
    // The entity is handed over inactive; AddItem further down is what activates it.
    EXPECT_FALSE(made.activeSelf());
    auto* rect = dynamic_cast<engine::RectTransform*>(&made.transform());
    ASSERT_NE(rect, nullptr);
    // Anchors on the parent's corners with no extra size give the slot's own 120 by 120, and the
    // 0.8 scale then shows it as 96 by 96.
    EXPECT_EQ(rect->anchorMin, Vector2(0, 0));
    EXPECT_EQ(rect->anchorMax, Vector2(1, 1));
    EXPECT_EQ(rect->sizeDelta, Vector2(0, 0));
    EXPECT_EQ(rect->localScale(), Vector3(0.8f, 0.8f, 0));
    EXPECT_NE(made.GetComponent<engine::CanvasRenderer>(), nullptr);
    EXPECT_NE(made.GetComponent<Audio::AudioPlayer>(), nullptr);
    auto* image = made.GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite.Get(), item->sprite.Get());
    EXPECT_TRUE(image->preserveAspect);
    auto* basic = made.GetComponent<BasicItem>();
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(basic->Item(), item);
    EXPECT_EQ(basic->DragSound(), item->dragSound.Get());

    // Once its slot shows it, it drags onto a target, with its sound.
    slot->AddItem(&made);
    ASSERT_TRUE(made.activeInHierarchy());
    // Drag and DragFrames get the same step count, so the frames run here are the ones this drag
    // takes. The checks have to come after them.
    ASSERT_TRUE(InputSimulator::Drag(made, holder->entity(), 4));
    Frames(InputSimulator::DragFrames(4));
    // The target is the caller of its own drop interaction, hence "by Candle Holder", and what it
    // records as used is the asset, not the dragged entity.
    EXPECT_EQ(journal, (Journal{"light by Candle Holder"}));
    EXPECT_EQ(holder->ItemUsed(), item);
    // The sound starts once for the whole drag, not once for each of its four steps.
    EXPECT_EQ(audio->Count("play", "Scrape"), 1);
}

TEST_F(ItemTest, WithoutADragSoundTheInventoryEntityKeepsNone) {
    // Cleared before the entity is made, so that InstanciateEntity itself meets the missing sound:
    // it still adds the BasicItem and leaves its sound null.
    item->dragSound = nullptr;
    Entity& made = item->InstanciateEntity(&slotEntity->transform());
    auto* basic = made.GetComponent<BasicItem>();
    ASSERT_NE(basic, nullptr);
    EXPECT_EQ(basic->DragSound(), nullptr);
}

TEST_F(ItemTest, WithATemplateTheInventoryEntityIsItsInactiveCopyUnderTheParent) {
    // The position 5, 6 and the child "Flame" are marks by which the copy can be recognised.
    auto& prefab = engine::Assets::Create<engine::Prefab>("Candle Template", [](Entity& root) {
        root.transform().SetLocalPosition({5, 6, 0});
        Entity::Create("Flame", &root);
    });
    item->template_ = &prefab;
    Entity& made = item->InstanciateEntity(&slotEntity->transform());
    EXPECT_EQ(made.name, "Candle Template(Clone)");
    EXPECT_EQ(made.parent(), slotEntity);
    // The local position survives the parenting, so the copy lies 5, 6 from the slot instead of
    // keeping its place in the world.
    EXPECT_EQ(made.transform().localPosition(), Vector3(5, 6, 0));
    ASSERT_EQ(made.childCount(), 1u);
    EXPECT_EQ(made.GetChild(0).name, "Flame");
    EXPECT_FALSE(made.activeSelf());
    // With a template the item adds no BasicItem itself; a template has to bring the components
    // its copies need.
    EXPECT_EQ(made.GetComponent<BasicItem>(), nullptr);
}

TEST_F(ItemTest, TheDragImageKeepsItsWorldPlacementWhenParentedThenIsPlacedAndDoubled) {
    // This parent is off the origin and at half scale, so local and world values differ and a
    // mix-up of the two would show.
    Entity& scaled = Entity::Create("Scaled", &canvas->entity());
    scaled.transform().SetLocalPosition({100, 50, 0});
    scaled.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    struct Case {
        const char* what;
        bool withPosition;
        Vector3 position;
    };
    for (const Case& c :
         {Case{"at a local position", true, {10, -20, 0}}, Case{"at the origin", false, {0, 0, 0}}}) {
        SCOPED_TRACE(c.what);
        // Both overloads are covered: the one without a position has to end at the parent's local
        // origin, whatever place it had in the world before.
        Entity& image = c.withPosition ? item->InstanciateSprite(c.position, &scaled.transform())
                                       : item->InstanciateSprite(&scaled.transform());
        EXPECT_EQ(image.name, "AnimatedSprite");
        EXPECT_EQ(image.parent(), &scaled);
        EXPECT_TRUE(image.activeSelf());
        EXPECT_EQ(image.transform().localPosition(), c.position);
        // Scale 1 in the world is 2 under a parent at half scale; doubled, 4.
        const Vector3 scale = image.transform().localScale();
        EXPECT_NEAR(scale.x, 4.0f, 1e-5);
        EXPECT_NEAR(scale.y, 4.0f, 1e-5);
        EXPECT_NEAR(scale.z, 4.0f, 1e-5);
        auto* picture = image.GetComponent<engine::Image>();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->sprite.Get(), item->sprite.Get());
        EXPECT_TRUE(picture->preserveAspect);
        // The image must not catch raycasts, or it could hide the drop target lying under the
        // pointer.
        EXPECT_FALSE(picture->raycastTarget);
    }
}

TEST(ItemTypeNames, ReadBackExactly) {
    struct Case {
        ItemType value;
        const char* name;
    };
    for (const Case& c :
         {Case{ItemType::TOOL, "TOOL"}, Case{ItemType::LETTER, "LETTER"}, Case{ItemType::NONE, "NONE"}}) {
        EXPECT_STREQ(ToString(c.value), c.name);
        EXPECT_EQ(engine::TryParse<ItemType>(c.name), c.value);
    }
    // The numbers are pinned along with the names, so reordering the enum fails here even if every
    // name still reads back.
    EXPECT_EQ(static_cast<std::int32_t>(ItemType::TOOL), 0);
    EXPECT_EQ(static_cast<std::int32_t>(ItemType::LETTER), 1);
    EXPECT_EQ(static_cast<std::int32_t>(ItemType::NONE), 2);
    // Matching is exact: case and a trailing space count, and a miss gives no value instead of
    // falling back to NONE.
    for (const char* wrong : {"tool", "Letter", "", "NONE "}) {
        EXPECT_FALSE(engine::TryParse<ItemType>(wrong).has_value()) << wrong;
    }
    // A number outside the enum still has to give a string; a null pointer would fail this
    // comparison.
    EXPECT_STREQ(ToString(static_cast<ItemType>(7)), "");
}

}  // namespace
}  // namespace Tarvix::Lumora
