/*
 * Drags cogs onto slots by simulated input and checks who holds which cog afterwards, what the
 * container's label counts and how often a slot asks for the solution to be checked. BuildCogs
 * lays out the canvas, DropCog plays a whole drag from cog to slot, and UntilBack lets frames pass
 * until a cog rests at its starting place. The order matters: the canvas must be laid out before
 * its rectangle is copied to the cogs, and a cog's return must be waited for before the label is
 * read again.
 */
#include "game/enigmas/Cog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/enigmas/TokenRig.h"

namespace {

class CogTest : public enigma_testing::TokenPuzzleTest {
  protected:
    // An overlay canvas with a container of three cogs (small, medium, huge) below two slots (medium,
    // huge).
    void BuildCogs() {
        BuildGame({.uiCamera = false});
        Construct([&] {
            auto& canvasEntity = engine::Entity::Create("Cog Canvas");
            canvasEntity.AddComponent<engine::RectTransform>();
            auto& canvas = canvasEntity.AddComponent<engine::Canvas>();
            canvasEntity.AddComponent<engine::GraphicRaycaster>();
            auto& containerEntity = engine::Entity::Create("Cog Container", &canvasEntity);
            containerEntity.AddComponent<engine::RectTransform>().anchoredPosition = {0, -700};
            count = &containerEntity.AddComponent<engine::Text>();
            container = &containerEntity.AddComponent<CogContainer>();
            container->_remainingCogs = count;
            const CogSize sizes[] = {CogSize::Small, CogSize::Medium, CogSize::Huge};
            // The tests rely on this order: cogs[0] is small, cogs[1] medium and cogs[2] huge.
            for (int i = 0; i < 3; ++i) {
                auto& entity =
                    engine::Entity::Create(std::string("Cog ") + ToString(sizes[i]), &canvasEntity);
                auto& rect = entity.AddComponent<engine::RectTransform>();
                rect.anchoredPosition = {enigma_testing::RowX(static_cast<std::size_t>(i), 3), -500};
                rect.sizeDelta = {120, 120};
                entity.AddComponent<engine::CanvasRenderer>();
                entity.AddComponent<engine::Image>();
                auto& cog = entity.AddComponent<Cog>();
                cog._size = sizes[i];
                cog._container = container;
                cog._canvas = &canvas;
                container->_cogs.emplace_back(&entity);
                cogs.push_back(&cog);
            }
            // There is no slot for the small cog, so slots[0] is the medium one and slots[1] the
            // huge one; the indices do not match those of the cogs.
            for (const CogSize size : {CogSize::Medium, CogSize::Huge}) {
                auto& entity = engine::Entity::Create(std::string("Slot ") + ToString(size), &canvasEntity);
                entity.tag = CogSlot::TAG;
                auto& rect = entity.AddComponent<engine::RectTransform>();
                rect.anchoredPosition = {size == CogSize::Medium ? -200.0f : 200.0f, 300};
                rect.sizeDelta = {160, 160};
                entity.AddComponent<engine::BoxCollider2D>().size = {160, 160};
                auto& slot = entity.AddComponent<CogSlot>();
                slot._matchingSize = size;
                // Both slots add to the same counter, so it gives the total of checks asked for,
                // not those of one slot.
                slot.CheckResolutionEvent.Add([this] { ++checks; });
                slots.push_back(&slot);
            }
        });
        Tick();
        // The canvas has its size once it is laid out.
        for (Cog* cog : cogs) {
            cog->_canvasRect = cog->_canvas->rectTransform().rect();
        }
    }

    void DropCog(Cog& cog, CogSlot& slot) {
        // A failed assertion leaves only this helper, and the calling test goes on. The drag
        // itself takes place during the frames run below, so nothing may be checked before they
        // have passed.
        ASSERT_TRUE(engine::InputSimulator::Drag(cog.entity(), slot.entity(), 4));
        Frames(engine::InputSimulator::DragFrames(4));
    }
    void UntilBack(Cog& cog, int limit = 400) {
        // The release is awaited first, so that a cog still held at its starting place is not
        // taken for one that has returned.
        for (int i = 0; i < limit && cog.isDragged; ++i) {
            Tick();
        }
        for (int i = 0; i < limit; ++i) {
            const engine::Vector3 at = cog.transform().position();
            // The comparison is exact, so the glide has to end on the spot and not merely near it.
            // If the limit runs out, the helper returns without a failure; callers must check the
            // outcome themselves.
            if (engine::Vector2{at.x, at.y} == cog.initialPosition) {
                return;
            }
            Tick();
        }
    }

    CogContainer* container = nullptr;
    engine::Text* count = nullptr;
    std::vector<Cog*> cogs;
    std::vector<CogSlot*> slots;
    int checks = 0;
};

TEST_F(CogTest, ACogOfTheSlotsSizeStaysOnItAndLeavesTheContainer) {
    BuildCogs();
    EXPECT_EQ(count->text, "3");
    EXPECT_EQ(CogSlot::list.size(), 2u);
    EXPECT_EQ(Cog::list.size(), 3u);
    DropCog(*cogs[1], *slots[0]);
    EXPECT_EQ(slots[0]->linkedCog.Get(), cogs[1]);
    EXPECT_TRUE(slots[0]->IsOccupied());
    EXPECT_TRUE(cogs[1]->IsPosed());
    // The cog takes the slot's own position, wherever within the slot it was let go.
    EXPECT_TRUE(enigma_testing::SamePlace(cogs[1]->transform().position(), slots[0]->transform().position()));
    EXPECT_EQ(count->text, "2");
    EXPECT_EQ(checks, 1);

    // Clicked, it goes home and back into the container.
    TapOn(*cogs[1]);
    UntilBack(*cogs[1]);
    EXPECT_FALSE(cogs[1]->IsPosed());
    EXPECT_EQ(count->text, "3");
}

TEST_F(CogTest, ACogOfAnotherSizeGoesBackAndTheSlotKeepsNoCog) {
    BuildCogs();
    DropCog(*cogs[2], *slots[1]);
    ASSERT_TRUE(slots[1]->IsOccupied());
    // A small cog dropped on the huge slot: refused, and the huge cog is forgotten.
    DropCog(*cogs[0], *slots[1]);
    EXPECT_FALSE(slots[1]->IsOccupied());
    // Both drops count, the accepted one and the refused one, so a refusal also asks for a check.
    EXPECT_EQ(checks, 2);
    // Of three cogs the huge one left first and the small one is still on its way back, so only
    // the medium one is counted. Once the small cog is home the label reads 2: the huge cog does
    // not return to the container just because its slot has forgotten it.
    EXPECT_EQ(count->text, "1");
    // It glides back, a part of the way each frame.
    const engine::Vector2 start = cogs[0]->initialPosition;
    // Three frames are too few for the whole way, so a cog that jumped straight home would fail
    // the distance check below.
    Frames(3);
    const engine::Vector3 at = cogs[0]->transform().position();
    EXPECT_GT(glm::distance(engine::Vector2{at.x, at.y}, start), 1.0f);
    UntilBack(*cogs[0]);
    EXPECT_EQ(cogs[0]->transform().position(), engine::Vector3(start, 0));
    EXPECT_FALSE(cogs[0]->IsPosed());
    EXPECT_FALSE(cogs[0]->isDragged);
    EXPECT_EQ(count->text, "2");
}

TEST_F(CogTest, TheSizesHaveTheirNames) {
    for (const CogSize size : {CogSize::Small, CogSize::Medium, CogSize::Huge}) {
        EXPECT_EQ(engine::TryParse<CogSize>(ToString(size)), size);
    }
    // Pins the number behind the last size, so reordering the sizes or inserting one before it
    // fails here.
    EXPECT_EQ(static_cast<int>(CogSize::Huge), 2);
    // Names are matched by case, and an unknown one gives an empty result instead of a default
    // size.
    EXPECT_EQ(engine::TryParse<CogSize>("huge"), std::nullopt);
}

}  // namespace
