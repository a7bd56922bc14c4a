/*
 * Checks the screen that shows a newly collected item: SetItem puts the item's picture into a
 * frame, and Display and Hide show and close the screen. MakeScreen builds it hidden, with or
 * without a TrackerCanvas on the same entity. With one, showing the screen turns recognition off
 * and hiding it turns it back on, unless the bedroom puzzle flag is set. The picture tests need no
 * tracker and work on the screen while it is still hidden.
 */
#include "game/ui/ItemCollectedScreen.h"

#include <gtest/gtest.h>

#include "engine/testing.h"
#include "game/ar/TrackerCanvas.h"
#include "game/gameplay/FlagsManager.h"
#include "tests/game/ui/UiRig.h"

namespace {

using Tarvix::Lumora::FlagsManager;
using ui_testing::ItemType;
using ui_testing::MakeItem;
using ui_testing::Must;

class ItemCollectedScreenTest : public ui_testing::UiTest {
  protected:
    ItemCollectedScreen& MakeScreen(bool withTrackerCanvas) {
        ItemCollectedScreen* screen = nullptr;
        Construct([&] {
            auto& canvas = engine::Entity::Create("Canvas");
            canvas.AddComponent<engine::Canvas>();
            auto& entity = engine::Entity::Create("Item Collected Screen", &canvas);
            entity.AddComponent<engine::RectTransform>();
            frame = &engine::Entity::Create("Frame", &entity);
            // The frame sits off the origin on purpose to the check below: a picture that kept its
            // world position on being moved here would end up at -10, -20 instead of 0, 0.
            frame->AddComponent<engine::RectTransform>().SetLocalPosition({10, 20, 0});
            if (withTrackerCanvas) {
                entity.AddComponent<TrackerCanvas>();
            }
            screen = &entity.AddComponent<ItemCollectedScreen>();
            screen->_itemParent = frame;
            // The entity is switched off last, so the tests start with a closed screen and Display
            // has something to change.
            entity.SetActive(false);
        });
        return *screen;
    }

    // Set by MakeScreen and owned by the scene; null before that call.
    engine::Entity* frame = nullptr;
};

TEST_F(ItemCollectedScreenTest, ShowsTheItemsPictureStretchedOverTheFrame) {
    ItemCollectedScreen& screen = MakeScreen(false);
    auto& ring = MakeItem("Ring", ItemType::TOOL);
    screen.SetItem(&ring);
    engine::Entity* picture = screen.ItemEntity();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(screen.Item(), &ring);
    EXPECT_EQ(picture->name, "Ring");
    EXPECT_EQ(picture->parent(), frame);
    // transform() gives the general type, so the cast checks that the picture really has a
    // RectTransform before its anchors are read.
    auto* rect = dynamic_cast<engine::RectTransform*>(&picture->transform());
    ASSERT_NE(rect, nullptr);
    // Anchors at 0, 0 and 1, 1 tie the picture's corners to those of the frame, so it follows the
    // frame's size.
    EXPECT_EQ(rect->anchorMin, engine::Vector2(0, 0));
    EXPECT_EQ(rect->anchorMax, engine::Vector2(1, 1));
    EXPECT_EQ(rect->localScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(rect->localPosition(), engine::Vector3(0, 0, 0));
    auto* image = picture->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite.Get(), ring.sprite.Get());
    EXPECT_TRUE(image->preserveAspect);
    // The picture takes no raycasts, so it cannot catch taps meant for something behind it.
    EXPECT_FALSE(image->raycastTarget);
}

TEST_F(ItemCollectedScreenTest, HoldsAtMostOnePicture) {
    ItemCollectedScreen& screen = MakeScreen(false);
    auto& ring = MakeItem("Ring", ItemType::TOOL);
    auto& letter = MakeItem("LetterE", ItemType::LETTER);
    screen.SetItem(&ring);
    engine::Ref<engine::Entity> first = screen.ItemEntity();
    screen.SetItem(&letter);
    EXPECT_EQ(Must(screen.ItemEntity()).name, "LetterE");
    EXPECT_EQ(screen.Item(), &letter);
    // A null item is ignored: both the letter and its picture stay.
    screen.SetItem(nullptr);
    EXPECT_EQ(screen.Item(), &letter);
    Tick();
    EXPECT_FALSE(first);
    // The count is taken after a Tick because the replaced Ring picture may remain a child of the
    // frame until its destruction is finished.
    EXPECT_EQ(frame->childCount(), 1u);

    engine::Ref<engine::Entity> second = screen.ItemEntity();
    screen.DeleteItem();
    EXPECT_EQ(screen.ItemEntity(), nullptr);
    // DeleteItem removes the picture but not the record of the item, so Item() still answers.
    EXPECT_EQ(screen.Item(), &letter);
    Tick();
    EXPECT_FALSE(second);
}

TEST_F(ItemCollectedScreenTest, RecognitionIsPausedWhileTheScreenIsShown) {
    auto& tracker = MakeTracking();
    auto& flags = engine::Entity::Create("Flags").AddComponent<FlagsManager>();
    ItemCollectedScreen& screen = MakeScreen(true);
    ASSERT_TRUE(tracker.IsEnabled());
    screen.Display();
    EXPECT_TRUE(screen.entity().activeSelf());
    EXPECT_FALSE(tracker.IsEnabled());
    screen.Hide();
    EXPECT_FALSE(screen.entity().activeSelf());
    EXPECT_TRUE(tracker.IsEnabled());

    // While the bedroom puzzle is solved, closing the screen leaves recognition off.
    flags.SetFlag(FlagsManager::Flag::ResolvingBedroomEnigma, true);
    screen.Display();
    // Display has turned recognition off, and with the flag set Hide does not undo that.
    screen.Hide();
    EXPECT_FALSE(tracker.IsEnabled());
}

TEST_F(ItemCollectedScreenTest, WithoutATrackerCanvasRecognitionIsLeftAlone) {
    auto& tracker = MakeTracking();
    // The tracker exists and is running in this test; the missing TrackerCanvas is the one thing
    // that keeps the screen from touching it.
    ItemCollectedScreen& screen = MakeScreen(false);
    screen.Display();
    EXPECT_TRUE(tracker.IsEnabled());
    screen.Hide();
    EXPECT_TRUE(tracker.IsEnabled());
}

}  // namespace
