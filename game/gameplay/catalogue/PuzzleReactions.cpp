/*
 * Passes interactions on to the puzzle objects: letter slots, rings, the hand, the trapdoor
 * monster and bricks. ActivateLetterSlot works on what SpecificInit stored earlier, while the
 * reactions that need the caller search from it at activation. Moving a ring to a finger goes
 * through the shared HandEnigma, whose fingersStack tells which finger is next. Some
 * initialisation hooks are empty and others throw, so look at a reaction's own hooks before
 * initialising it.
 */
#include "game/gameplay/catalogue/PuzzleReactions.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "game/enigmas/Brick.h"
#include "game/enigmas/HandEnigma.h"
#include "game/enigmas/Ring.h"
#include "game/enigmas/RingSlot.h"
#include "game/enigmas/TrapdoorEvents.h"
#include "game/gameplay/catalogue/CatalogueSupport.h"

namespace Tarvix::Lumora {

void ActivateLetterSlot::SpecificInit() {}

// Has to run before the activation, which ignores its caller and uses only these two references. A
// second call with another entity replaces both, so the reaction serves one slot at a time.
void ActivateLetterSlot::SpecificInit(engine::Entity& data) {
    _letterSlot = data.GetComponent<::LetterSlot>();
    _letterSlotImage = data.GetComponent<engine::Image>();
}

void ActivateLetterSlot::ImmediateReaction(engine::Behaviour&) {
    if (engine::Image* image = _letterSlotImage.Get()) {
        // Alpha 1 is fully opaque. Image and slot are handled apart, so a slot without an image is
        // still activated.
        image->color.a = 1;
    }
    if (::LetterSlot* slot = _letterSlot.Get()) {
        slot->SetIsActive(true);
    }
}

void CheckRing::SpecificInit() {}

void CheckRing::SpecificInit(engine::Entity&) {}

void CheckRing::ImmediateReaction(engine::Behaviour& caller) {
    if (caller.entity().childCount() == 0) {
        return;
    }
    // The ring is looked for on the first child only, not on the caller or on later children.
    if (Ring* ring = caller.entity().GetChild(0).GetComponent<Ring>()) {
        ring->CheckPosition();
    }
}

void DissolveMonster::SpecificInit() {}

void DissolveMonster::SpecificInit(engine::Entity&) {}

void DissolveMonster::ImmediateReaction(engine::Behaviour& caller) {
    if (TrapdoorEvents* monster = caller.GetComponent<TrapdoorEvents>()) {
        monster->DissolveMonster();
    }
}

void PutRingOnMiddleFinger::SpecificInit() {}

void PutRingOnMiddleFinger::SpecificInit(engine::Entity&) {}

void PutRingOnMiddleFinger::ImmediateReaction(engine::Behaviour&) {}

void RemoveRing::SpecificInit() {}

void RemoveRing::SpecificInit(engine::Entity&) {}

void RemoveRing::ImmediateReaction(engine::Behaviour& caller) {
    if (RingSlot* slot = caller.GetComponent<RingSlot>()) {
        // Number and occupied flag change together, as they do when SetRingToNexFinger fills a
        // slot. The ring entity itself is not moved here.
        slot->_actualNumber = 0;
        slot->_isOccupied = false;
    }
}

void RemoveRingFromFinger::SpecificInit() {
    catalogue::NotImplemented();
}

void RemoveRingFromFinger::SpecificInit(engine::Entity&) {
    catalogue::NotImplemented();
}

// Tells the hand which finger lost its ring but leaves the slot's number and occupied flag alone;
// RemoveRing is the reaction that resets those.
void RemoveRingFromFinger::ImmediateReaction(engine::Behaviour& caller) {
    engine::Debug::Log("<color=red>[ImmediateReaction] --------- Remove ring</color>", &caller);
    HandEnigma* hand = HandEnigma::Instance();
    const RingSlot* slot = caller.GetComponent<RingSlot>();
    if (hand != nullptr && slot != nullptr) {
        hand->RingRemovedFromFinger(slot->Finger());
    }
}

void SetHandEnigmaActive::SpecificInit() {
    catalogue::NotImplemented();
}

void SetHandEnigmaActive::SpecificInit(engine::Entity&) {
    catalogue::NotImplemented();
}

void SetHandEnigmaActive::ImmediateReaction(engine::Behaviour& caller) {
    // Searched upwards from the caller, unlike the other hand reactions, which use
    // HandEnigma::Instance().
    HandEnigma* hand = caller.GetComponentInParent<HandEnigma>();
    if (hand == nullptr) {
        return;
    }
    engine::Debug::Log("Caller: " + caller.entity().name, &caller);
    hand->SetEnabled(true);
}

void SetRingToNexFinger::SpecificInit() {
    catalogue::NotImplemented();
}

void SetRingToNexFinger::SpecificInit(engine::Entity&) {
    catalogue::NotImplemented();
}

// Moves the first child of the entity named like the caller to the next free finger, records its
// number there and has the hand check the solution. Any lookup that fails returns before
// GetNextFinger, leaving ring, slot and hand as they were.
void SetRingToNexFinger::ImmediateReaction(engine::Behaviour& caller) {
    HandEnigma* hand = HandEnigma::Instance();
    if (hand == nullptr) {
        return;
    }
    if (hand->fingersStack.empty()) {
        // With no finger left, the hand's answer is still stored in parentTarget, but no ring
        // moves.
        parentTarget = hand->GetNextFinger();
        return;
    }
    // Everything the move needs is found before the finger is taken off the free ones.
    engine::Entity* spot = engine::Entity::Find(caller.entity().name);
    if (spot == nullptr || spot->childCount() == 0) {
        return;
    }
    engine::Entity& ringEntity = spot->GetChild(0);
    const Ring* ring = ringEntity.GetComponent<Ring>();
    // Reading front() requires a non-empty stack, which the return above ensures. The finger's
    // entity must be named exactly as ToString writes it, or the move is dropped.
    engine::Entity* finger = engine::Entity::Find(::ToString(hand->fingersStack.front()));
    RingSlot* slot = finger != nullptr ? finger->GetComponent<RingSlot>() : nullptr;
    if (ring == nullptr || slot == nullptr) {
        return;
    }
    // Nothing below can return early, so a finger taken here does receive its ring.
    parentTarget = hand->GetNextFinger();

    engine::Transform& moved = ringEntity.transform();
    moved.SetParent(&finger->transform());
    moved.SetLocalPosition({0, 0, 0});
    moved.SetLocalRotation(engine::math::Identity());
    moved.SetLocalScale({1, 1, 1});
    // Filled in before CheckSolution, so the check runs with the ring in place: a ring numbered 3
    // leaves the slot at 3 and occupied.
    slot->_actualNumber = ring->_ringNumber;
    slot->_isOccupied = true;
    hand->CheckSolution();
}

void UseBrick::SpecificInit() {}

void UseBrick::SpecificInit(engine::Entity&) {}

void UseBrick::ImmediateReaction(engine::Behaviour& caller) {
    // A caller without a Brick is ignored; the search does not extend to its parents or children.
    if (Brick* brick = caller.GetComponent<Brick>()) {
        brick->MoveBrick();
    }
}

}  // namespace Tarvix::Lumora
