/*
 * Runs the reactions that move, toggle or destroy entities, and checks the room's hierarchy
 * afterwards. React is given the touched object, and a reaction either works on that object's
 * entity or finds another one by the name stored in its asset. A lookup that fails must leave the
 * room as it was, so several tests include a missing name or a childless entity. Child order
 * matters, as the entity toggle works on the first child, and destruction shows only after a Tick.
 */
#include "game/gameplay/catalogue/EntityReactions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing.h"
#include "tests/game/gameplay/catalogue/CatalogueRig.h"

namespace Tarvix::Lumora {
namespace {

class EntityReactionsTest : public catalogue_testing::CatalogueTest {
  protected:
    // Holder (touchable) > Ring, placed off-centre; Finger > Nail; Bare (touchable, childless,
    // with a collider); Drawer > Content, Lining.
    void SetUp() override {
        CatalogueTest::SetUp();
        BuildRoom([this] {
            holder = &AddObject("Holder");
            ring = &engine::Entity::Create("Ring", &holder->entity());
            // Position, scale and rotation all differ from the defaults, so a move that forgets to
            // reset one of them is noticed.
            ring->transform().SetLocalPosition({1, 2, 3});
            ring->transform().SetLocalScale({2, 2, 2});
            ring->transform().Rotate({0, 90, 0});
            finger = &engine::Entity::Create("Finger");
            finger->transform().SetLocalPosition({5, 0, 0});
            nail = &engine::Entity::Create("Nail", finger);
            // Offset from its parent so that a reset to zero can be told from a nail that was
            // never reset.
            nail->transform().SetLocalPosition({0, 1, 0});
            bare = &AddObject("Bare");
            collider = &bare->entity().AddComponent<engine::BoxCollider>();
            drawer = &engine::Entity::Create("Drawer");
            // Created before Lining and therefore the first child, the one the entity toggle is
            // expected to flip.
            content = &engine::Entity::Create("Content", drawer);
            lining = &engine::Entity::Create("Lining", drawer);
        });
    }

    ChangeEntityParent& MakeMove(const std::string& target, bool isNewParent) {
        auto& move = engine::Assets::Create<ChangeEntityParent>("Move");
        move.parentTarget = target;
        move.isNewParent = isNewParent;
        return move;
    }

    // Checks the local values, which means the moved entity lands exactly on its new parent,
    // wherever that stands: a ring moved to Finger ends up at Finger's (5, 0, 0), not at its old
    // offset of (1, 2, 3).
    static void ExpectResetUnder(const engine::Entity& moved, const engine::Entity& parent) {
        EXPECT_EQ(moved.parent(), &parent) << moved.name;
        EXPECT_EQ(moved.transform().localPosition(), engine::Vector3(0, 0, 0)) << moved.name;
        EXPECT_EQ(moved.transform().localScale(), engine::Vector3(1, 1, 1)) << moved.name;
        EXPECT_EQ(moved.transform().localRotation(), engine::math::Identity()) << moved.name;
    }

    BasicObject* holder = nullptr;
    BasicObject* bare = nullptr;
    engine::BoxCollider* collider = nullptr;
    engine::Entity* ring = nullptr;
    engine::Entity* finger = nullptr;
    engine::Entity* nail = nullptr;
    engine::Entity* drawer = nullptr;
    engine::Entity* content = nullptr;
    engine::Entity* lining = nullptr;
};

TEST_F(EntityReactionsTest, ChangeParentMovesTheCallersChildToTheTarget) {
    MakeMove("Finger", false).React(*holder);
    ExpectResetUnder(*ring, *finger);
    // The ring must leave its old parent's child list as well as point to the new parent.
    EXPECT_EQ(holder->entity().childCount(), 0u);
    EXPECT_EQ(nail->parent(), finger) << "the target's own child stays";
}

// `isNewParent` turns the move round: the caller becomes the parent, and the named entity gives up
// its child. Here Nail goes from Finger to Holder, next to Ring, which stays.
TEST_F(EntityReactionsTest, ChangeParentAsNewParentTakesTheTargetsChild) {
    MakeMove("Finger", true).React(*holder);
    ExpectResetUnder(*nail, holder->entity());
    EXPECT_EQ(ring->parent(), &holder->entity());
    EXPECT_EQ(finger->childCount(), 0u);
}

TEST_F(EntityReactionsTest, ChangeParentMovesNothingWhenALookupFails) {
    struct Case {
        const char* what;
        BasicObject* caller;
        const char* target;
        bool isNewParent;
    };
    // The first two cases fail to find the target. In the others both entities exist, but the one
    // that should give up a child has none: the caller in the third, the target in the fourth.
    for (const Case& c : {Case{"no target entity", holder, "Wrist", false},
                          Case{"no target entity, as new parent", holder, "Wrist", true},
                          Case{"a childless caller", bare, "Finger", false},
                          Case{"a childless target", holder, "Bare", true}}) {
        MakeMove(c.target, c.isNewParent).React(*c.caller);
        EXPECT_EQ(ring->parent(), &holder->entity()) << c.what;
        // The untouched offset shows that a failed move does not reset the child either.
        EXPECT_EQ(ring->transform().localPosition(), engine::Vector3(1, 2, 3)) << c.what;
        EXPECT_EQ(nail->parent(), finger) << c.what;
        EXPECT_EQ(bare->entity().childCount(), 0u) << c.what;
    }
}

TEST_F(EntityReactionsTest, ColliderToggleFlipsTheCallersCollider) {
    auto& toggle = engine::Assets::Create<ColliderToggle>("Collider");
    toggle.React(*bare);
    EXPECT_FALSE(collider->IsEnabled());
    toggle.React(*bare);
    EXPECT_TRUE(collider->IsEnabled());
    // Holder has no collider of its own, and the reaction must not go looking for one elsewhere in
    // the room.
    toggle.React(*holder);
    EXPECT_TRUE(collider->IsEnabled()) << "a caller without collider changes nothing";
}

TEST_F(EntityReactionsTest, EntityToggleFlipsTheFirstChildOfTheNamedEntity) {
    auto& toggle = engine::Assets::Create<EntityToggle>("Toggle Drawer");
    toggle.objectName = "Drawer";
    toggle.React(*bare);
    EXPECT_FALSE(content->activeSelf());
    EXPECT_TRUE(lining->activeSelf());
    toggle.React(*bare);
    EXPECT_TRUE(content->activeSelf());

    // "Cupboard" does not exist, while "Nail" exists but has no child. In the second case the
    // named entity itself must not be toggled instead.
    for (const char* name : {"Cupboard", "Nail"}) {
        toggle.objectName = name;
        toggle.React(*bare);
        EXPECT_TRUE(content->activeSelf()) << name;
        EXPECT_TRUE(nail->activeSelf()) << name;
    }
}

TEST_F(EntityReactionsTest, DestroyEntityRemovesTheCallersEntityAtTheEndOfTheFrame) {
    // Refs turn false once their object is destroyed, which the raw fixture pointers cannot show;
    // after the Tick, `holder` and `ring` must not be dereferenced.
    engine::Ref<engine::Entity> ringRef = ring;
    engine::Ref<BasicObject> holderRef = holder;
    engine::Assets::Create<DestroyEntity>("Destroy").React(*holder);
    EXPECT_TRUE(holderRef);
    Tick();
    EXPECT_FALSE(holderRef);
    // The ring was not named by the reaction; it goes because it is a child of the destroyed
    // entity.
    EXPECT_FALSE(ringRef);
    EXPECT_NE(engine::Entity::Find("Finger"), nullptr);
}

// DestroyEntity accepts Init without an argument and throws from the overload taking an entity.
// The other three throw from both, so calling Init on them is an error and not a no-op.
TEST_F(EntityReactionsTest, InitialisationHooks) {
    auto& destroy = engine::Assets::Create<DestroyEntity>("Destroy");
    EXPECT_NO_THROW(destroy.Init());
    EXPECT_THROW(destroy.Init(*drawer), engine::NotImplementedError);
    for (Reaction* reaction : std::vector<Reaction*>{&MakeMove("Finger", false),
                                                     &engine::Assets::Create<ColliderToggle>("Collider"),
                                                     &engine::Assets::Create<EntityToggle>("Toggle")}) {
        EXPECT_THROW(reaction->Init(), engine::NotImplementedError) << reaction->TypeName();
        EXPECT_THROW(reaction->Init(*drawer), engine::NotImplementedError) << reaction->TypeName();
    }
}

}  // namespace
}  // namespace Tarvix::Lumora
