/*
 * Plays the hand, letter, monster and brick puzzles through interactions assembled from conditions
 * and reactions. Small helpers create those assets, a fixture or a test hangs them on touchable
 * objects, and simulated taps and drags then set them off. The checks read the results from flags,
 * inventory, parents of the rings, sounds and loaded scenes. Other tests call a reaction directly
 * on a chosen target, to reach cases that the wired conditions would hold back.
 */
#include "game/gameplay/catalogue/PuzzleReactions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "game/enigmas/Dissolver.h"
#include "game/enigmas/TrapdoorEvents.h"
#include "game/gameplay/BasicItem.h"
#include "game/gameplay/Slot.h"
#include "game/gameplay/catalogue/Conditions.h"
#include "game/gameplay/catalogue/EntityReactions.h"
#include "game/gameplay/catalogue/FlagReactions.h"
#include "game/gameplay/catalogue/ItemReactions.h"
#include "tests/game/enigmas/BrickWallRig.h"
#include "tests/game/enigmas/EndingRig.h"
#include "tests/game/enigmas/HandRig.h"
#include "tests/game/enigmas/LetterRig.h"

namespace Tarvix::Lumora {
namespace {

using enigma_testing::Flag;
using enigma_testing::Hand;
using enigma_testing::Must;
using FlagOf = FlagsManager::Flag;

// Builds a condition that passes when the flag has the given value. The asset name comes from the
// flag alone, so checks for True and for False of one flag share a name.
FlagChecker& Is(FlagOf flag, bool value) {
    auto& check = engine::Assets::Create<FlagChecker>(std::string("FC ") + ToString(flag));
    check.flag = flag;
    check.expectedValue = value ? FlagValue::Value::True : FlagValue::Value::False;
    return check;
}

// The writing counterpart of Is. A branch that requires Is(flag, false) and runs Set(flag, true)
// can pass only until its own reaction has run.
FlagSet& Set(FlagOf flag, bool value) {
    auto& set = engine::Assets::Create<FlagSet>(std::string("FS ") + ToString(flag));
    set.flag = flag;
    set.value = value ? FlagValue::Value::True : FlagValue::Value::False;
    return set;
}

// Returns a reference, so a reaction can be created inside a list and its address taken on the
// spot.
template <class T>
T& Make(const std::string& name) {
    return engine::Assets::Create<T>(name);
}

// Builds one branch: the reactions run only if all the conditions pass, as with the music box,
// where the right item alone is not enough. Both lists are taken by value and moved into the
// asset.
ConditionCollection& When(const std::string& name, std::vector<engine::Ref<Condition>> conditions,
                          std::vector<engine::Ref<Reaction>> reactions) {
    auto& branch = engine::Assets::Create<ConditionCollection>(name);
    branch.requiredConditions = std::move(conditions);
    branch.reactionCollection._reactions = std::move(reactions);
    return branch;
}

// Leaves the default reactions empty, so an activation that matches no branch has nothing to run.
Interaction& Branches(const std::string& name, std::vector<engine::Ref<ConditionCollection>> branches) {
    auto& interaction = engine::Assets::Create<Interaction>(name);
    interaction._conditionCollections = std::move(branches);
    return interaction;
}

// An overlay canvas for the held items, with its ray caster.
engine::Entity& ItemsCanvas() {
    auto& canvas = engine::Entity::Create("UI");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::GraphicRaycaster>();
    return canvas;
}

// The hand as both scenarios wire it: the ring from the jewellery box dropped on the palm brings
// out the rings and switches the puzzle on; a touched spot sends its ring to the next free finger;
// a touched finger sends its ring back to its own spot.
class HandReactionsTest : public enigma_testing::HandTest {
  protected:
    // Passing false leaves out the spots' own test for a ring, so that a touch on an empty spot
    // gets as far as the reaction.
    Hand BuildWiredHand(bool spotNeedsARing = true) {
        ringItem = &enigma_testing::MakeReward("Ring");
        return BuildHand({}, [&](Hand& hand) {
            auto& useRing = Make<UseItem>("Use Ring");
            useRing.Item = ringItem;
            auto& lost = Make<LostItem>("Lost Ring");
            lost._item = ringItem;
            auto& toggle = Make<EntityToggle>("Toggle RingSpots");
            toggle.objectName = "RingSpots";
            // Requiring RingsEnabled to be False and then setting it makes this a one-time branch.
            // Without that pair a second drop would toggle RingSpots again.
            hand.palm->_dragInteraction = &Branches(
                "HandModelDrop", {&When("Ring on the palm", {&useRing, &Is(FlagOf::RingsEnabled, false)},
                                        {&Set(FlagOf::RingsEnabled, true), &lost, &toggle,
                                         &Make<SetHandEnigmaActive>("SetHandEnigmaActive")})});

            auto& hasARing = Make<GetAChild>("Has a ring");
            hasARing.isTrue = true;
            std::vector<engine::Ref<Condition>> spotConditions = {&Is(FlagOf::HandEnigmaSolved, false)};
            if (spotNeedsARing) {
                spotConditions.emplace_back(&hasARing);
            }
            // The spots share one interaction, since the reaction works on whichever spot was
            // touched.
            auto& spotClick =
                Branches("RingSpotClick",
                         {&When("Spot", spotConditions, {&Make<SetRingToNexFinger>("SetRingToNexFinger")})});
            for (RingClick* spot : hand.spots) {
                spot->_clickInteraction = &spotClick;
            }

            std::vector<engine::Ref<ConditionCollection>> fingerBranches;
            // There is one branch for each ring and not for each finger, because a finger can
            // carry any of the rings. If the touched finger holds Ring2, only the second branch
            // passes, and it sends the ring to RingSpot2.
            for (int i = 1; i <= 4; ++i) {
                const std::string number = std::to_string(i);
                auto& carries = Make<EntityChecker>("Carries Ring" + number);
                carries.entityName = "Ring" + number;
                carries.checkChild = true;
                auto& back = Make<ChangeEntityParent>("Back to RingSpot" + number);
                back.parentTarget = "RingSpot" + number;
                fingerBranches.emplace_back(&When("Finger with Ring" + number,
                                                  {&Is(FlagOf::HandEnigmaSolved, false), &carries},
                                                  {&Make<RemoveRingFromFinger>("RemoveRingFromFinger"),
                                                   &Make<RemoveRing>("RemoveRing"), &back}));
            }
            auto& fingerClick = Branches("FingerClick", fingerBranches);
            for (RingSlot* finger : hand.fingers) {
                Must(finger->entity().GetComponent<BasicObject>())._clickInteraction = &fingerClick;
            }

            engine::Entity::Create("Tool Slot").AddComponent<Slot>();
            auto& canvas = ItemsCanvas();
            held = &enigma_testing::AddHeldItem(canvas, *ringItem, 0);
        });
    }

    // The ring goes into the inventory first, so that LostItem has something to take away. The
    // step count given to Drag and the one given to DragFrames must agree, or the frames run would
    // not match the drag. A failed ASSERT leaves only this helper, and the calling test goes on.
    void DropRingOnPalm(const Hand& hand) {
        game.inventory->AddItem(ringItem);
        ASSERT_TRUE(engine::InputSimulator::Drag(held->entity(), hand.palm->entity(), 4));
        Frames(engine::InputSimulator::DragFrames(4));
    }

    // Spots are numbered from 1, as in their entity names, so spot 3 is found at index 2.
    void TapSpots(const Hand& hand, const std::vector<int>& spots) {
        for (int spot : spots) {
            TapOn(*hand.spots[static_cast<std::size_t>(spot - 1)]);
        }
    }

    // Lists the places by ring and not by finger: Index, Pinky, Thumb, Ring means that ring 1 is
    // on the index finger, ring 2 on the pinky, ring 3 on the thumb and ring 4 on the ring finger.
    std::vector<std::string> Places(const Hand& hand) const {
        std::vector<std::string> places;
        for (int ring = 1; ring <= 4; ++ring) {
            places.push_back(PlaceOf(hand, ring));
        }
        return places;
    }

    Item* ringItem = nullptr;
    BasicItem* held = nullptr;
};

TEST_F(HandReactionsTest, APlayerPutsTheRingsOnTheFingersAWrongHandGivesThemBackAndTheRightOneSolvesIt) {
    const Hand hand = BuildWiredHand();
    const std::vector<std::string> atTheirSpots = {"RingSpot1", "RingSpot2", "RingSpot3", "RingSpot4"};

    DropRingOnPalm(hand);
    EXPECT_TRUE(game.flags->IsFlagSet(Flag::RingsEnabled));
    EXPECT_TRUE(game.inventory->Items().empty()) << "the ring is used up";
    EXPECT_TRUE(hand.spots[0]->entity().activeInHierarchy()) << "the rings come out";
    EXPECT_TRUE(hand.puzzle->IsEnabled());
    const std::vector<std::string> lines = log.Texts();
    // Only the number of these lines matters here; whatever else the drop logged is ignored.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Caller: HandModel"), 1);

    // The rings in spot order: ring 1 on the thumb, which expects ring 3.
    TapSpots(hand, {1, 2, 3});
    EXPECT_EQ(Places(hand), (std::vector<std::string>{"Thumb", "Index", "Ring", "RingSpot4"}));
    // The ring must lie at the origin of its new parent, so the move may not carry over an offset
    // from the spot.
    EXPECT_EQ(hand.rings[0]->transform().localPosition(), (engine::Vector3{0, 0, 0}));
    // With three of four fingers filled the hand is not judged yet, so neither sound may have
    // played.
    EXPECT_TRUE(Played().empty());
    // The fourth ring fills the hand as 1, 2, 3, 4 from thumb to pinky, while the solution is 3,
    // 1, 4, 2, so the hand is judged wrong.
    TapSpots(hand, {4});
    EXPECT_EQ(game.audio->Count("play", "sfx_rings_wrong"), 1);
    Advance(1.25);
    EXPECT_EQ(Places(hand), atTheirSpots) << "every finger was touched and gave its ring back";
    // The free fingers must be back in their starting order, because the next ring goes to the
    // first of them.
    EXPECT_EQ(hand.puzzle->fingersStack,
              (std::vector<Finger>{Finger::Thumb, Finger::Index, Finger::Ring, Finger::Pinky}));
    for (const RingSlot* finger : hand.fingers) {
        EXPECT_FALSE(finger->IsOccupied());
        EXPECT_EQ(finger->ActualNumber(), 0U);
    }

    // A ring taken back by the player frees its finger for the next one.
    TapSpots(hand, {3, 2});
    // Ring 3 is on the thumb and ring 2 on the index finger, so this touch frees the index finger
    // alone. It goes back to the front of the free fingers, ahead of the ring finger and the
    // pinky. The next touches therefore put ring 1 on the index finger, ring 4 on the ring finger
    // and ring 2 on the pinky, which gives the solution 3, 1, 4, 2.
    TapOn(*hand.fingers[1]);
    EXPECT_EQ(PlaceOf(hand, 2), "RingSpot2");
    TapSpots(hand, {1, 4, 2});
    EXPECT_EQ(Places(hand), (std::vector<std::string>{"Index", "Pinky", "Thumb", "Ring"}));
    EXPECT_EQ(game.audio->Count("play", "sfx_rings_right"), 1);
    // The sound is checked before the clock moves, the flag and the reward only after it.
    Advance(1.25);
    EXPECT_TRUE(game.flags->IsFlagSet(Flag::HandEnigmaSolved));
    EXPECT_EQ(game.ui->ShownItem(), hand.reward);

    // Solved: the fingers keep their rings.
    TapOn(*hand.fingers[0]);
    EXPECT_EQ(PlaceOf(hand, 3), "Thumb");
}

TEST_F(HandReactionsTest, TouchingASpotWithoutARingTakesNoFinger) {
    // The spots here do not test for their ring first: the reaction itself must not lose a finger.
    const Hand hand = BuildWiredHand(false);
    DropRingOnPalm(hand);
    // The first touch sends ring 3 to the thumb and leaves the spot empty for the next two. If
    // those used up a finger each, the index and ring fingers would be gone and ring 1 would land
    // on the pinky instead of the index finger.
    TapSpots(hand, {3, 3, 3, 1});
    EXPECT_EQ(PlaceOf(hand, 3), "Thumb");
    EXPECT_EQ(PlaceOf(hand, 1), "Index");
    EXPECT_EQ(hand.puzzle->fingersStack, (std::vector<Finger>{Finger::Ring, Finger::Pinky}));
    // Ring 4 takes the ring finger and ring 2 the pinky, which completes the solution 3, 1, 4, 2.
    TapSpots(hand, {4, 2});
    Advance(1.25);
    EXPECT_TRUE(game.flags->IsFlagSet(Flag::HandEnigmaSolved)) << "all four fingers were still there";
}

TEST_F(HandReactionsTest, RingReactionsOnTheirOwn) {
    const Hand hand = BuildWiredHand();
    RingSlot& thumb = *hand.fingers[0];

    // An empty finger stays empty; a filled one is emptied.
    Make<RemoveRing>("Remove").ImmediateReaction(thumb);
    EXPECT_FALSE(thumb.IsOccupied());
    EXPECT_EQ(thumb.ActualNumber(), 0U);
    // The fields are written by hand to make the thumb look filled without a ring on it, so that
    // clearing them is tested apart from moving rings.
    thumb._isOccupied = true;
    thumb._actualNumber = 2;
    Make<RemoveRing>("Remove again").ImmediateReaction(thumb);
    EXPECT_FALSE(thumb.IsOccupied());
    EXPECT_EQ(thumb.ActualNumber(), 0U);

    // A ring checked where it lies tells its finger, or nothing when it is on its spot.
    hand.rings[1]->transform().SetParent(&thumb.transform(), false);
    Make<CheckRing>("Check").ImmediateReaction(thumb);
    // Index 1 holds ring 2, so the thumb reads 2 once the ring under it has been checked.
    EXPECT_EQ(thumb.ActualNumber(), 2U);
    Make<CheckRing>("Check spot").ImmediateReaction(*hand.spots[0]);
    Make<CheckRing>("Check palm").ImmediateReaction(*hand.palm);
    Make<PutRingOnMiddleFinger>("Middle").ImmediateReaction(thumb);
    // Ring 1 has not been touched in this test, and none of the reactions run so far may have
    // moved it.
    EXPECT_EQ(PlaceOf(hand, 1), "RingSpot1");

    // Nothing to act on: nothing happens.
    log.Clear();
    Make<RemoveRingFromFinger>("Free").ImmediateReaction(*hand.palm);
    EXPECT_EQ(log.Texts(),
              std::vector<std::string>{"<color=red>[ImmediateReaction] --------- Remove ring</color>"});
    // The palm is not a finger. The reaction logs its line all the same, but no finger may be
    // added to the four free ones or taken from them.
    EXPECT_EQ(hand.puzzle->fingersStack.size(), 4U);
    // A bare object offers these reactions none of the puzzle parts they work on, so each must
    // return without effect.
    auto& stray = engine::Entity::Create("Stray").AddComponent<BasicObject>();
    Make<SetHandEnigmaActive>("Activate").ImmediateReaction(stray);
    // The ring was never dropped on the palm in this test, so the puzzle is still off and an
    // activation through the stray object would show here.
    EXPECT_FALSE(hand.puzzle->IsEnabled());
    Make<UseBrick>("Brick").ImmediateReaction(stray);
    Make<DissolveMonster>("Dissolve").ImmediateReaction(stray);
    EXPECT_FALSE(game.game->IsWaitingToEnd());

    // Which reactions refuse to be initialised.
    engine::Entity& data = hand.palm->entity();
    for (Reaction* refusing :
         std::vector<Reaction*>{&Make<RemoveRingFromFinger>("a"), &Make<SetHandEnigmaActive>("b"),
                                &Make<SetRingToNexFinger>("c")}) {
        EXPECT_THROW(refusing->Init(), engine::NotImplementedError);
        EXPECT_THROW(refusing->Init(data), engine::NotImplementedError);
    }
    // These accept both forms of Init, so unlike the three above they can sit in an interaction
    // that is initialised with data.
    for (Reaction* accepting : std::vector<Reaction*>{
             &Make<ActivateLetterSlot>("d"), &Make<CheckRing>("e"), &Make<DissolveMonster>("f"),
             &Make<PutRingOnMiddleFinger>("g"), &Make<RemoveRing>("h"), &Make<UseBrick>("i")}) {
        EXPECT_NO_THROW(accepting->Init());
        EXPECT_NO_THROW(accepting->Init(data));
    }
}

class LetterSlotReactionTest : public enigma_testing::PuzzleTest {};

TEST_F(LetterSlotReactionTest, ActivatingASlotLightsTheSlotOfItsLastInitialisationWithoutTellingAnyone) {
    BuildGame();
    auto& canvas = ItemsCanvas();
    ::LetterSlot& first = enigma_testing::AddLetterSlot(canvas, "E", {-200, 0});
    ::LetterSlot& second = enigma_testing::AddLetterSlot(canvas, "S", {200, 0});
    // Counts how often the event shared by the slots is raised; lighting a slot through the
    // reaction must leave it at zero.
    int told = 0;
    ::LetterSlot::OnActivate.Add([&told] { ++told; });
    auto& activate = Make<ActivateLetterSlot>("ActivateLetterSlot");
    activate.ImmediateReaction(first);
    EXPECT_FALSE(first.IsActive()) << "not initialised: no slot to light";

    // The second Init replaces the slot stored by the first. The reaction is then run on the first
    // slot but lights the second, so the stored slot decides and not the target.
    activate.Init(first.entity());
    activate.Init(second.entity());
    activate.ImmediateReaction(first);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(second._image->color, (engine::Color{0.8f, 0.7f, 0.2f, 1}));
    EXPECT_EQ(told, 0);
}

class MonsterReactionTest : public enigma_testing::PuzzleTest {};

TEST_F(MonsterReactionTest, TheMusicBoxDroppedOnTheMonsterAfterItsSpellDissolvesItAndEndsTheGame) {
    BuildGame();
    enigma_testing::AddEnding(*game.game);
    engine::LayerMask::SetLayerName(enigma_testing::kInteractableLayer, "Interactable");
    Item& musicBox = enigma_testing::MakeReward("MusicBox");
    // Filled inside the Construct callback and used after it, which is why they are declared out
    // here.
    BasicItem* held = nullptr;
    engine::Entity* body = nullptr;
    TrapdoorEvents* monster = nullptr;
    auto& controller = Make<engine::AnimatorController>("MonsterAnimator");
    // The drop condition reads HasUsedSpell, and Dissolved is checked at the end. The single state
    // has no transitions, so the animator stays in it throughout.
    controller.AddBool("HasUsedSpell").AddBool("Dissolved");
    controller.AddState("Waiting");
    Construct([&] {
        auto& camera = engine::Entity::Create("AR Camera");
        camera.tag = "MainCamera";
        camera.AddComponent<engine::Camera>();
        camera.AddComponent<engine::PhysicsRaycaster>();
        auto& monsterEntity = engine::Entity::Create("Monster");
        monsterEntity.transform().SetPosition({0, 0, 2});
        monsterEntity.layer = enigma_testing::kInteractableLayer;
        // The collider gives the camera's ray caster something to hit, so that a drag begun on the
        // canvas can end on the monster.
        monsterEntity.AddComponent<engine::BoxCollider>().size = {0.5f, 0.5f, 0.5f};
        monsterEntity.AddComponent<Audio::AudioPlayer>();
        monsterEntity.AddComponent<engine::Animator>().runtimeAnimatorController = &controller;
        auto& dissolver = monsterEntity.AddComponent<Dissolver>();
        body = &engine::Entity::Create("MonsterBody", &monsterEntity);
        // The body is a child entity, so hiding it leaves the monster itself active and its
        // animator readable afterwards.
        dissolver._monsterToggler = body;
        monster = &monsterEntity.AddComponent<TrapdoorEvents>();
        auto& touchable = monsterEntity.AddComponent<BasicObject>();
        auto& useBox = Make<UseItem>("Use MusicBox");
        useBox.Item = &musicBox;
        auto& spellCast = Make<AnimatorCheckBool>("Spell cast");
        spellCast.boolName = "HasUsedSpell";
        spellCast.isTrue = true;
        auto& lost = Make<LostItem>("Lost MusicBox");
        lost._item = &musicBox;
        // Both conditions are needed. A drop before the spell runs none of the reactions, so the
        // music box stays in the inventory and can be dropped again.
        touchable._dragInteraction = &Branches(
            "MonsterDrop",
            {&When("Music box", {&useBox, &spellCast},
                   {&Set(FlagOf::MusicBoxUsed, true), &lost, &Make<DissolveMonster>("DissolveMonster")})});
        engine::Entity::Create("Tool Slot").AddComponent<Slot>();
        held = &enigma_testing::AddHeldItem(ItemsCanvas(), musicBox, 0);
    });
    game.inventory->AddItem(&musicBox);
    Advance(100);
    auto dropBox = [&] {
        ASSERT_TRUE(engine::InputSimulator::Drag(held->entity(), monster->entity(), 4));
        Frames(engine::InputSimulator::DragFrames(4));
    };
    dropBox();
    EXPECT_FALSE(game.flags->IsFlagSet(Flag::MusicBoxUsed)) << "the monster has not cast its spell yet";

    // This message turns on the animator value that the spell condition reads, and it is the only
    // thing that changes between the failed drop and the one that works.
    monster->ReceiveMessage("HasUsedSpell", {});
    dropBox();
    EXPECT_TRUE(game.flags->IsFlagSet(Flag::MusicBoxUsed));
    EXPECT_TRUE(game.game->IsWaitingToEnd());
    // The ending is pending as soon as the box is dropped, but its effects come in stages: the
    // body is gone by 5.25, and the epilogue has been loaded after a further 17.
    Advance(5.25);
    EXPECT_FALSE(body->activeSelf());
    EXPECT_TRUE(Must(monster->GetComponent<engine::Animator>()).GetBool("Dissolved"));
    Advance(17);
    EXPECT_EQ(enigma_testing::LoadedScenes(), std::vector<std::string>{"Orlith - Epilogue"});
}

class BrickReactionTest : public enigma_testing::BrickWallTest {};

TEST_F(BrickReactionTest, TheGatedBrickPressWaitsForTheMirrorAndStopsOnceTheChamberIsOpen) {
    const enigma_testing::Wall wall = BuildWall([](enigma_testing::Wall& built) {
        // The two flags bound the time in which a press counts: after the mirror event and before
        // the chamber opens. The bricks share this one interaction, and UseBrick acts on the brick
        // that was touched.
        auto& press =
            Branches("BrickPress",
                     {&When("Press", {&Is(FlagOf::MirrorEventDone, true), &Is(FlagOf::ChamberOpenned, false)},
                            {&Make<UseBrick>("UseBrick")})});
        for (enigma_testing::Brick* brick : built.bricks) {
            Must(brick->GetComponent<BasicObject>())._clickInteraction = &press;
        }
    });
    ShowWall(wall);
    TapBricks(wall, {3, 7});
    EXPECT_TRUE(wall.puzzle->actualBricks.empty()) << "before the mirror event a touch does nothing";

    game.flags->SetFlag(Flag::MirrorEventDone, true);
    wall.events->entity().SetActive(false);
    ShowWall(wall);
    // Bricks 3 and 7 are pressed again because the earlier touches were not recorded. Together
    // with 12 they complete the sequence that opens the chamber.
    TapBricks(wall, {3, 7, 12});
    Advance(1.25);
    EXPECT_TRUE(game.flags->IsFlagSet(Flag::ChamberOpenned));
    TapBricks(wall, {3});
    // The three presses stay on record after the wall opens, so a size of 4 would mean that the
    // ChamberOpenned condition had let the last touch through.
    EXPECT_EQ(wall.puzzle->actualBricks.size(), 3U) << "the open wall takes no more presses";
}

}  // namespace
}  // namespace Tarvix::Lumora
