/*
 * Checks how a Slot shows the item it holds and how slots register in a list shared by the whole
 * class. FullSlot builds a slot with its child entities wired up; the tests drive it through
 * AddItem, RemoveItem and the attention calls and then read which children are active. The static
 * list is the only state shared between slots: it fills as slots wake and shrinks as they are
 * destroyed, also across a scene load. The looks, the effect and the item parent point are
 * optional, and one test pins down how a slot behaves without them.
 */
#include "game/gameplay/Slot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing.h"

namespace {

using engine::Entity;
using engine::LogLevel;
using engine::Vector3;

class SlotTest : public engine::testing::RuntimeTest {
  protected:
    // A slot with its two looks, its item parent point and its attention effect.
    Slot& FullSlot(const std::string& name) {
        Entity& entity = Entity::Create(name);
        Entity& empty = Entity::Create("Empty", &entity);
        Entity& filled = Entity::Create("Filled", &entity);
        Entity& point = Entity::Create("Item Point", &entity);
        auto& pointRect = point.AddComponent<engine::RectTransform>();
        // A position other than zero, so that a return to the starting place can be told from a
        // reset to the origin.
        pointRect.SetLocalPosition({12, -7, 0});
        Entity& particle = Entity::Create("Sparkles", &entity);
        // Hidden from the start, so that a later active effect is the slot's doing.
        particle.SetActive(false);
        auto& slot = entity.AddComponent<Slot>();
        // These fields are set after AddComponent, so FullSlot belongs inside a LoadScene builder:
        // there the slot reads them only after the builder has filled them in.
        slot.emptyEntity = &empty;
        slot.notEmptyEntity = &filled;
        slot.itemParentPoint = &pointRect;
        slot._particle = &particle;
        return slot;
    }

    static std::vector<std::string> Listed() {
        std::vector<std::string> names;
        for (const auto& slot : Slot::List()) {
            const Slot* alive = slot.Get();
            // A dead entry is named instead of skipped, so a list that kept destroyed slots would
            // fail the comparison.
            names.push_back(alive != nullptr ? alive->entity().name : "<gone>");
        }
        return names;
    }

    // A missing entity counts as not shown. Only the entity's own flag is read, so an inactive
    // parent makes no difference.
    static bool Shown(const engine::Ref<Entity>& entity) {
        const Entity* e = entity.Get();
        return e != nullptr && e->activeSelf();
    }
};

TEST_F(SlotTest, SlotsListThemselvesInCreationOrderWhileTheyLive) {
    Slot* second = nullptr;
    LoadScene("Inventory", [&] {
        FullSlot("First");
        second = &FullSlot("Second");
        Entity& hidden = Entity::Create("Hidden Screen");
        hidden.SetActive(false);
        // Its parent is inactive, so this slot never wakes and stays off the list; adding the
        // component is not enough to register it.
        Entity::Create("Never Woken", &hidden).AddComponent<Slot>();
        FullSlot("Third");
    });
    EXPECT_EQ(Listed(), (std::vector<std::string>{"First", "Second", "Third"}));
    ASSERT_NE(second, nullptr);
    engine::Destroy(second->entity());
    // Destruction is deferred, so the list still has three entries until the frame has run.
    EXPECT_EQ(Listed().size(), 3u);
    Tick();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"First", "Third"}));
    // The list is static but does not outlive its slots: "First" and "Third" leave with the old
    // scene.
    LoadScene("Other", [] { Entity::Create("Next").AddComponent<Slot>(); });
    EXPECT_EQ(Listed(), std::vector<std::string>{"Next"});
}

TEST_F(SlotTest, HoldingAnItemSwitchesTheLookAndReleasingItLeavesTheEntity) {
    Slot* slot = nullptr;
    Entity* item = nullptr;
    LoadScene("Inventory", [&] {
        slot = &FullSlot("Slot");
        item = &Entity::Create("Candle");
    });
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(item, nullptr);
    // Created empty, it drew itself.
    EXPECT_TRUE(slot->IsEmpty());
    EXPECT_TRUE(Shown(slot->emptyEntity));
    EXPECT_FALSE(Shown(slot->notEmptyEntity));

    // A position and an inactive state that AddItem must treat differently: it keeps the first and
    // changes the second.
    item->transform().SetLocalPosition({3, 4, 0});
    item->SetActive(false);
    slot->AddItem(item);
    EXPECT_FALSE(slot->IsEmpty());
    EXPECT_EQ(slot->ItemEntity(), item);
    // The item goes under the slot's own entity, not under the item parent point.
    EXPECT_EQ(item->parent(), &slot->entity());
    EXPECT_EQ(item->transform().localPosition(), Vector3(3, 4, 0));
    EXPECT_TRUE(item->activeSelf());
    EXPECT_FALSE(Shown(slot->emptyEntity));
    EXPECT_TRUE(Shown(slot->notEmptyEntity));

    slot->StartBringingAttention(false);
    EXPECT_TRUE(Shown(slot->_particle));
    // The slot lets go of what it holds although the argument is null. It also stops the effect
    // and switches the looks back.
    slot->RemoveItem(nullptr);
    EXPECT_TRUE(slot->IsEmpty());
    EXPECT_EQ(slot->ItemEntity(), nullptr);
    EXPECT_FALSE(Shown(slot->_particle));
    EXPECT_TRUE(Shown(slot->emptyEntity));
    EXPECT_FALSE(Shown(slot->notEmptyEntity));
    // A frame passes so that a deferred destruction would have happened; the released item is
    // still there, and still a child of the slot.
    Tick();
    EXPECT_EQ(item->parent(), &slot->entity());
}

TEST_F(SlotTest, TheAttentionEffectShowsForAHeldItemOrWhenForced) {
    struct Case {
        const char* what;
        bool holding;
        bool force;
        bool shown;
    };
    // The effect shows when the slot holds an item or is forced, so only the first row stays
    // hidden.
    for (const Case& c : {Case{"empty", false, false, false}, Case{"empty, forced", false, true, true},
                          Case{"holding", true, false, true}, Case{"holding, forced", true, true, true}}) {
        SCOPED_TRACE(c.what);
        Slot* slot = nullptr;
        // Each case loads its own scene, so no item or active effect carries over from the case
        // before.
        LoadScene(std::string("Inventory ") + c.what, [&] { slot = &FullSlot("Slot"); });
        ASSERT_NE(slot, nullptr);
        if (c.holding) {
            slot->AddItem(&Entity::Create("Candle"));
        }
        slot->StartBringingAttention(c.force);
        EXPECT_EQ(Shown(slot->_particle), c.shown);
        slot->StopBringingAttention();
        EXPECT_FALSE(Shown(slot->_particle));
    }
}

TEST_F(SlotTest, ASlotWithoutItsLooksOrEffectLeavesThemAlone) {
    Slot* slot = nullptr;
    Entity* empty = nullptr;
    LoadScene("Inventory", [&] {
        Entity& entity = Entity::Create("Bare Slot");
        empty = &Entity::Create("Empty", &entity);
        slot = &entity.AddComponent<Slot>();
        // Only the empty look is set; the filled look, the effect and the item parent point stay
        // unset.
        slot->emptyEntity = empty;
    });
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(empty, nullptr);
    // Empty and not forced, it has nothing to show, so the missing effect goes unnoticed.
    slot->StartBringingAttention(false);
    slot->StopBringingAttention();
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    slot->AddItem(&Entity::Create("Candle"));
    // With no filled look to switch to, the empty one stays active even though the slot now holds
    // an item.
    EXPECT_TRUE(empty->activeSelf());
    slot->StartBringingAttention(false);
    slot->RemoveItem(nullptr);
    slot->StartBringingAttention(true);
    // Two of the three starts warn: the one with a held item and the forced one on the empty slot.
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>(2, "Bare Slot has no attention effect to show."));
    // Without an item parent point this has nothing to move; the test passes if the call simply
    // returns.
    slot->ResetItemParentPointPosition();
}

TEST_F(SlotTest, TheItemParentPointReturnsToWhereItWasWhenTheSlotWasCreated) {
    Slot* slot = nullptr;
    LoadScene("Inventory", [&] { slot = &FullSlot("Slot"); });
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->itemParentPointInitialLocalPositon, Vector3(12, -7, 0));
    engine::RectTransform* point = slot->ItemParentPoint();
    ASSERT_NE(point, nullptr);
    ASSERT_EQ(point, slot->itemParentPoint.Get());
    // Moved far from 12, -7, so the reset has to restore the stored position to pass.
    point->SetLocalPosition({300, 200, 0});
    slot->ResetItemParentPointPosition();
    EXPECT_EQ(point->localPosition(), Vector3(12, -7, 0));
}

}  // namespace
