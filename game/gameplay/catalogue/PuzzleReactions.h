#pragma once
// The reactions that act on one particular puzzle: the rings of the hand, the letter slots and the
// monster of the trapdoor, the bricks of the wall. Each reaches its puzzle through the caller's
// entity, its parents or children, or the puzzle's single instance; a lookup that finds nothing
// makes the reaction do nothing.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/enigmas/LetterSlot.h"
#include "game/gameplay/Reaction.h"

namespace Tarvix::Lumora {

// Lights the slot it was initialised with (full opacity, slot active) without raising the slots'
// OnActivate: the slot raises it itself once its drop is over.
class ActivateLetterSlot : public Reaction {
  public:
    engine::Ref<::LetterSlot> _letterSlot;
    engine::Ref<engine::Image> _letterSlotImage;

    void SpecificInit() override;
    // Takes the slot and its image from `data`.
    void SpecificInit(engine::Entity& data) override;
    void ImmediateReaction(engine::Behaviour& caller) override;
};

// Lets the ring that is the caller's first child tell its finger where it is.
class CheckRing : public Reaction {
  public:
    void SpecificInit() override;
    void SpecificInit(engine::Entity& data) override;
    void ImmediateReaction(engine::Behaviour& caller) override;
};

// Dissolves the monster on the caller's entity.
class DissolveMonster : public Reaction {
  public:
    void SpecificInit() override;
    void SpecificInit(engine::Entity& data) override;
    void ImmediateReaction(engine::Behaviour& caller) override;
};

// Does nothing: the hand has no middle finger.
class PutRingOnMiddleFinger : public Reaction {
  public:
    void SpecificInit() override;
    void SpecificInit(engine::Entity& data) override;
    void ImmediateReaction(engine::Behaviour& caller) override;
};

// The caller's finger carries no ring any more.
class RemoveRing : public Reaction {
  public:
    void SpecificInit() override;
    void SpecificInit(engine::Entity& data) override;
    void ImmediateReaction(engine::Behaviour& caller) override;
};

// The caller's finger is free again for the hand.
class RemoveRingFromFinger : public Reaction {
  public:
    void SpecificInit() override;
    void SpecificInit(engine::Entity& data) override;
    void ImmediateReaction(engine::Behaviour& caller) override;
};

// Switches on the hand puzzle the caller belongs to.
class SetHandEnigmaActive : public Reaction {
  public:
    void SpecificInit() override;
    void SpecificInit(engine::Entity& data) override;
    void ImmediateReaction(engine::Behaviour& caller) override;
};

// Moves the ring of the touched spot (the first child of the entity named like the caller) onto
// the lowest free finger and asks the hand to judge itself. A finger is taken only when a ring
// moves onto it: touching an empty spot leaves every finger free.
class SetRingToNexFinger : public Reaction {
  public:
    // The finger the last ring went to; shared by every interaction using this asset.
    std::string parentTarget;

    void SpecificInit() override;
    void SpecificInit(engine::Entity& data) override;
    void ImmediateReaction(engine::Behaviour& caller) override;
};

// Presses the brick on the caller's entity.
class UseBrick : public Reaction {
  public:
    void SpecificInit() override;
    void SpecificInit(engine::Entity& data) override;
    void ImmediateReaction(engine::Behaviour& caller) override;
};

}  // namespace Tarvix::Lumora
