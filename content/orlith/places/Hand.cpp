// "Orlith - Hand": a carved hand. The ring from the jewel box, laid on its palm, brings out four
// rings; put on the fingers as in Elizabeth's portrait (ruby, gold, jade, silver from the thumb)
// they give the letter S.

#include <array>
#include <string>

#include "content/builders/Interactions.h"
#include "content/builders/PlaceScene.h"
#include "content/items/GameItems.h"
#include "content/media/MediaLibrary.h"
#include "content/orlith/places/OrlithPlaces.h"
#include "content/orlith/places/PlaceKit.h"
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

namespace lumora::content::orlith {

namespace {

namespace lumora_game = Tarvix::Lumora;

// One row ties a finger to the ring it must wear. The number is the same one that BuildHand gives
// to the ring's _ringNumber.
struct FingerSettings {
    Finger finger;
    // The ring the portrait shows on it (1 gold, 2 silver, 3 ruby, 4 jade).
    std::uint32_t ring;
};
// The order of the rows matters beyond the solution: BuildHand places the fingers and fills
// _ringSlots in this order, from the thumb on. There is no row for the middle finger, so it gets
// no slot.
constexpr std::array<FingerSettings, 4> kFingers{
    {{Finger::Thumb, 3}, {Finger::Index, 1}, {Finger::Ring, 4}, {Finger::Pinky, 2}}};
// Ring numbers start at 1 and this array at 0, so ring 3 takes entry 2, the ruby.
constexpr std::array<const char*, 4> kRingPictures{"spr_ring_gold", "spr_ring_silver", "spr_ring_ruby",
                                                   "spr_ring_jade"};

// Shortcut for reactions that need no settings: it creates the asset and returns it as the base
// type that a branch holds. Reactions with fields to fill, such as ChangeEntityParent, are created
// by hand instead.
template <class R>
engine::Ref<lumora_game::Reaction> Named(const std::string& name) {
    return &engine::Assets::Create<R>(name);
}

// Touching a finger takes its ring off and puts it back on its own spot.
lumora_game::Interaction& FingerClick() {
    // One interaction serves all four fingers, and a finger may wear any ring, so there is one
    // branch per ring. A finger wearing Ring3, for example, matches the third branch, which sends
    // that ring to RingSpot3.
    std::vector<Branch> branches;
    for (int ring = 1; ring <= 4; ++ring) {
        const std::string ringName = "Ring" + std::to_string(ring);
        const std::string spotName = "RingSpot" + std::to_string(ring);
        // A ring is worn by being a child of the finger, so the check looks for the ring's name
        // among the children. An empty finger matches no branch, and the touch does nothing.
        auto& wears = engine::Assets::Create<lumora_game::EntityChecker>("EntityChecker(" + ringName + ")");
        wears.entityName = ringName;
        wears.checkChild = true;
        auto& home =
            engine::Assets::Create<lumora_game::ChangeEntityParent>("ChangeEntityParent(" + spotName + ")");
        home.parentTarget = spotName;
        home.isNewParent = false;
        // The ring is taken off the finger first and given its spot as parent last. The flag
        // condition keeps the rings in place once the puzzle is solved.
        branches.push_back({{FC(Flag::HandEnigmaSolved, false), &wears},
                            {Named<lumora_game::RemoveRingFromFinger>("RemoveRingFromFinger"),
                             Named<lumora_game::RemoveRing>("RemoveRing"), &home}});
    }
    return MakeInteraction("FingerClick", std::move(branches));
}

// Touching a spot that still holds its ring puts the ring on the lowest free finger.
lumora_game::Interaction& RingSpotClick() {
    // The condition asks for a child because a ring sits under its spot until it is moved to a
    // finger. A touch on an empty spot therefore does nothing.
    auto& holdsRing = engine::Assets::Create<lumora_game::GetAChild>("GetAChild(True)");
    holdsRing.isTrue = true;
    return MakeInteraction("RingSpotClick",
                           {{{FC(Flag::HandEnigmaSolved, false), &holdsRing},
                             {Named<lumora_game::SetRingToNexFinger>("SetRingToNexFinger")}}});
}

}  // namespace

// The hand starts with its puzzle disabled and its rings hidden. The drop on the palm wakes both,
// and from then on touches on spots and fingers move the rings between the two.
void BuildHand() {
    engine::Entity& content = BuildPlaceContent("Hand", "OrlithHand");
    content.AddComponent<lumora_game::Audio::AudioPlayer>();
    auto& hand = content.AddComponent<lumora_game::HandEnigma>();
    hand._sceneName = "Orlith - Hand";
    hand.resolutionCooldown = 1.2f;
    hand.reward = &GameItem("LetterS");
    hand._solution = &Sound("sfx_reward");
    hand._ringSolution = &Sound("sfx_rings_right");
    hand._error = &Sound("sfx_rings_wrong");
    // Switched on by the ring laid on the palm.
    hand.SetEnabled(false);

    engine::Entity& palm =
        Prop("HandModel", &content, "place_orlith_hand", {0, 0, 0}, {0.1f, 0.07f}, {0.6f, 0.45f, 0.3f, 1});
    // RingsEnabled is required to be false and set to true in the same branch, so the rings come
    // out once. A second run would toggle the spots back out of sight.
    Touchable(palm, &MakeInteraction("HandModel click", {{{}, {Text("Orlith - Hand")}}}),
              &MakeInteraction("HandModel drop",
                               {{{Use(GameItem("Ring")), FC(Flag::RingsEnabled, false)},
                                 {FS(Flag::RingsEnabled, true), Lost(GameItem("Ring")), Toggle("RingSpots"),
                                  Named<lumora_game::SetHandEnigmaActive>("SetHandEnigmaActive")}}}),
              {0.1f, 0.07f, 0.02f});

    // Made once, outside the loop, and shared: its branches already cover every ring, so the
    // fingers need no versions of their own.
    lumora_game::Interaction& fingerClick = FingerClick();
    // Steps of 0.03 put the four fingers at -0.045, -0.015, 0.015 and 0.045, centred on the palm.
    float x = -0.045f;
    for (const FingerSettings& settings : kFingers) {
        engine::Entity& finger = Prop(ToString(settings.finger), &palm, "prop_finger", {x, 0.06f, -0.002f},
                                      {0.02f, 0.045f}, {0.6f, 0.45f, 0.3f, 1});
        auto& slot = finger.AddComponent<lumora_game::RingSlot>();
        slot._finger = settings.finger;
        slot._soluceNumber = settings.ring;
        // Added from thumb to pinky, so the list order is also the finger order.
        hand._ringSlots.emplace_back(&slot);
        Touchable(finger, &fingerClick, nullptr, {0.02f, 0.045f, 0.02f});
        x += 0.03f;
    }

    engine::Entity& spots = engine::Entity::Create("RingSpots", &content);
    // The inner group is what gets hidden, while RingSpots stays active as the entity that the
    // palm's drop reaction names.
    engine::Entity& group = engine::Entity::Create("RingSpotsGroup", &spots);
    lumora_game::Interaction& spotClick = RingSpotClick();
    for (int number = 1; number <= 4; ++number) {
        // The spots stand at -0.06, -0.02, 0.02 and 0.06, below the hand. Their number is part of
        // the name that FingerClick uses to send a ring home.
        engine::Entity& spot = Prop("RingSpot" + std::to_string(number), &group, "prop_ring_spot",
                                    {-0.06f + 0.04f * static_cast<float>(number - 1), -0.07f, 0},
                                    {0.03f, 0.03f}, {0.2f, 0.15f, 0.12f, 1});
        // The spot's own touch handler, on the layer that touches reach.
        NameGameLayers();
        spot.layer = kInteractableLayer;
        spot.AddComponent<engine::BoxCollider>().size = {0.03f, 0.03f, 0.02f};
        spot.AddComponent<RingClick>()._clickInteraction = &spotClick;
        // The ring starts as a child of its own spot, which is what lets the first touch on that
        // spot pass the child check. Its name must match the one FingerClick looks for.
        engine::Entity& ringEntity =
            Prop("Ring" + std::to_string(number), &spot, kRingPictures[static_cast<std::size_t>(number - 1)],
                 {0, 0, -0.003f}, {0.018f, 0.018f}, {0.85f, 0.75f, 0.3f, 1});
        auto& ring = ringEntity.AddComponent<lumora_game::Ring>();
        ring._ringNumber = static_cast<std::uint32_t>(number);
        hand._rings.emplace_back(&ring);
    }
    // Hidden once its spots and rings are complete; the references already stored in hand._rings
    // are not affected by that.
    group.SetActive(false);
}

}  // namespace lumora::content::orlith
