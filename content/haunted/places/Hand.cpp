// "Haunted - Hand": a wooden hand. The ring from the jewellery box, dropped on its palm, brings out
// four rings; put on the fingers in the portrait's order they give the letter S.

#include <array>
#include <string>

#include "content/builders/Interactions.h"
#include "content/builders/PlaceScene.h"
#include "content/haunted/places/HauntedPlaces.h"
#include "content/haunted/places/PlaceKit.h"
#include "content/items/GameItems.h"
#include "content/media/MediaLibrary.h"
#include "engine/core/Asset.h"
#include "engine/physics/BoxCollider.h"
#include "game/audio/AudioPlayer.h"
#include "game/enigmas/HandEnigma.h"
#include "game/enigmas/Ring.h"
#include "game/enigmas/RingClick.h"
#include "game/enigmas/RingSlot.h"
#include "game/gameplay/catalogue/Conditions.h"
#include "game/gameplay/catalogue/EntityReactions.h"
#include "game/gameplay/catalogue/PuzzleReactions.h"

namespace lumora::content::haunted {

namespace {

namespace gameplay = Tarvix::Lumora;

// The portrait's hand: silver on the thumb, jade on the index, gold on the ring finger, ruby on
// the little finger (rings 1 gold, 2 silver, 3 ruby, 4 jade).
constexpr std::array<std::uint32_t, 4> kRingOnFinger = {2, 4, 1, 3};
// Runs parallel to kRingOnFinger: the same index gives the finger and the ring it wants. There is
// no middle finger in this puzzle, so index 2 is the ring finger.
constexpr std::array<Finger, 4> kFingers = {Finger::Thumb, Finger::Index, Finger::Ring, Finger::Pinky};
// Ordered by ring number minus one, not by finger. The thumb wants ring 2, whose picture is at
// index 1: silver.
constexpr std::array<const char*, 4> kRingPictures = {"spr_ring_gold", "spr_ring_silver", "spr_ring_ruby",
                                                      "spr_ring_jade"};

// True asks that the touched entity carries a child, false that it carries none.
engine::Ref<gameplay::Condition> HasChild(bool isTrue) {
    auto& condition = engine::Assets::Create<gameplay::GetAChild>(isTrue ? "GetAChild(T)" : "GetAChild(F)");
    condition.isTrue = isTrue;
    return &condition;
}

// A finger takes a ring off: it goes back to its own spot.
gameplay::Interaction& FingerClick() {
    // One branch per ring, since any ring may be on any finger. If the finger carries Ring3, only
    // the third branch fits, and it sends the ring back to RingSpot3.
    std::vector<Branch> branches;
    for (int i = 1; i <= 4; ++i) {
        const std::string ring = "Ring" + std::to_string(i);
        auto& carries = engine::Assets::Create<gameplay::EntityChecker>("EntityChecker(" + ring + ")");
        carries.entityName = ring;
        carries.checkChild = true;
        auto& back = engine::Assets::Create<gameplay::ChangeEntityParent>("ChangeEntityParent(RingSpot" +
                                                                          std::to_string(i) + ")");
        // The spot is given by name because this interaction is built before the spots exist. The
        // names must match those made in BuildHand.
        back.parentTarget = "RingSpot" + std::to_string(i);
        back.isNewParent = false;
        // Once the hand is solved no branch applies, so the rings stay where they are. The change
        // of parent comes last, after the two reactions that take the ring off the finger.
        branches.push_back({{FC(Flag::HandEnigmaSolved, false), &carries},
                            {&engine::Assets::Create<gameplay::RemoveRingFromFinger>("RemoveRingFromFinger"),
                             &engine::Assets::Create<gameplay::RemoveRing>("RemoveRing"), &back}});
    }
    return MakeInteraction("FingerClick", std::move(branches));
}

// A spot hands its ring to the lowest free finger; an empty spot does nothing.
gameplay::Interaction& RingSpotClick() {
    // No default reactions are given, so touching an empty spot, or any spot after the hand is
    // solved, has no effect.
    return MakeInteraction("RingSpotClick",
                           {{{FC(Flag::HandEnigmaSolved, false), HasChild(true)},
                             {&engine::Assets::Create<gameplay::SetRingToNexFinger>("SetRingToNexFinger")}}});
}

// Gives an entity the layer and collider a touch needs, but no interaction. The spots use it
// because their click is held by RingClick instead.
void Touch(engine::Entity& entity, engine::Vector3 size) {
    NameGameLayers();
    entity.layer = kInteractableLayer;
    entity.AddComponent<engine::BoxCollider>().size = size;
}

}  // namespace

// Puts the puzzle on the place's content, then fills its lists while building the fingers and the
// rings. Everything is there from the start; dropping the ring on the palm only reveals the spots
// and wakes the puzzle.
void BuildHand() {
    engine::Entity& content = BuildPlaceContent("Hand", "HauntedHand");
    content.AddComponent<gameplay::Audio::AudioPlayer>();
    auto& puzzle = content.AddComponent<gameplay::HandEnigma>();
    puzzle._sceneName = "Haunted - Hand";
    puzzle.resolutionCooldown = 1.2f;
    puzzle.reward = &GameItem("LetterS");
    puzzle._solution = &Sound("sfx_reward");
    puzzle._ringSolution = &Sound("sfx_rings_right");
    puzzle._error = &Sound("sfx_rings_wrong");
    // Woken only once the ring lies on the palm.
    puzzle.SetEnabled(false);

    engine::Entity& palm =
        Prop("HandModel", &content, "place_haunted_hand", {0, 0, 0}, {0.1f, 0.07f}, {0.55f, 0.4f, 0.25f, 1});
    // A click has no branches, so it always shows the text. The drop works once: it demands
    // RingsEnabled false and then sets it true, and the ring is lost. A second run would toggle
    // the spots away again.
    Touchable(
        palm, &MakeInteraction("HandModel click", {}, {Text("Haunted - Hand")}),
        &MakeInteraction("HandModel drop",
                         {{{Use(GameItem("Ring")), FC(Flag::RingsEnabled, false)},
                           {FS(Flag::RingsEnabled, true), Lost(GameItem("Ring")), Toggle("RingSpots"),
                            &engine::Assets::Create<gameplay::SetHandEnigmaActive>("SetHandEnigmaActive")}}}),
        {0.1f, 0.07f, 0.02f});

    // One interaction serves all four fingers, because its conditions look at the finger being
    // touched and not at a fixed one.
    gameplay::Interaction& fingerClick = FingerClick();
    for (std::size_t i = 0; i < kFingers.size(); ++i) {
        // Spreads the fingers evenly about the palm's middle: -0.045, -0.015, 0.015 and 0.045.
        const float x = -0.045f + 0.03f * static_cast<float>(i);
        engine::Entity& fingerEntity = Prop(ToString(kFingers[i]), &palm, "prop_finger", {x, 0.06f, -0.002f},
                                            {0.02f, 0.045f}, {0.55f, 0.4f, 0.25f, 1});
        auto& slot = fingerEntity.AddComponent<gameplay::RingSlot>();
        slot._finger = kFingers[i];
        // The number of the ring this finger wants: index 0, the thumb, gets 2, the silver ring.
        slot._soluceNumber = kRingOnFinger[i];
        puzzle._ringSlots.emplace_back(&slot);
        Touchable(fingerEntity, &fingerClick, nullptr, {0.02f, 0.045f, 0.02f});
    }

    engine::Entity& spots = engine::Entity::Create("RingSpots", &content);
    engine::Entity& group = engine::Entity::Create("RingSpotsGroup", &spots);
    gameplay::Interaction& spotClick = RingSpotClick();
    for (int i = 1; i <= 4; ++i) {
        // Four spots centred under the hand, at -0.06, -0.02, 0.02 and 0.06; i counts from 1 to
        // match the ring numbers, hence the i - 1.
        const float x = -0.06f + 0.04f * static_cast<float>(i - 1);
        engine::Entity& spot = Prop("RingSpot" + std::to_string(i), &group, "prop_ring_spot", {x, -0.07f, 0},
                                    {0.03f, 0.03f}, {0.2f, 0.15f, 0.12f, 1});
        Touch(spot, {0.03f, 0.03f, 0.02f});
        spot.AddComponent<RingClick>()._clickInteraction = &spotClick;
        // Each ring starts as a child of the spot with its own number, so the spot's
        // HasChild(true) holds at first. The name "Ring" plus number is what FingerClick looks
        // for.
        engine::Entity& ringEntity = Prop("Ring" + std::to_string(i), &spot, kRingPictures[i - 1],
                                          {0, 0, -0.003f}, {0.018f, 0.018f}, {0.85f, 0.75f, 0.3f, 1});
        auto& ring = ringEntity.AddComponent<gameplay::Ring>();
        // Uses the same numbering as the slots' _soluceNumber, so the two can be compared.
        ring._ringNumber = static_cast<std::uint32_t>(i);
        puzzle._rings.emplace_back(&ring);
    }
    // Hides spots and rings together. RingSpots itself stays active, as it is the name Toggle is
    // given; the fingers belong to the palm and stay visible.
    group.SetActive(false);
}

}  // namespace lumora::content::haunted
