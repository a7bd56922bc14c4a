#pragma once
// The reactions that change entities: re-parenting a child between two entities found by name,
// flipping the caller's collider or a named entity's first child, destroying the caller's entity.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "game/gameplay/Reaction.h"

namespace Tarvix::Lumora {

// Moves the first child of one entity under another and resets its placement. With `isNewParent`
// the child of `parentTarget` goes under the entity named like the caller's; without, the child of
// the entity named like the caller's goes under `parentTarget`.
class ChangeEntityParent : public Reaction {
  public:
    std::string parentTarget;
    bool isNewParent = false;

    void SpecificInit() override;
    void SpecificInit(engine::Entity& data) override;
    void ImmediateReaction(engine::Behaviour& caller) override;
};

// Switches the caller's collider on or off.
class ColliderToggle : public Reaction {
  public:
    void SpecificInit() override;
    void SpecificInit(engine::Entity& data) override;
    void ImmediateReaction(engine::Behaviour& caller) override;
};

class DestroyEntity : public Reaction {
  public:
    void SpecificInit() override;
    void SpecificInit(engine::Entity& data) override;
    void ImmediateReaction(engine::Behaviour& caller) override;
};

// Shows or hides the first child of the entity named `objectName`.
class EntityToggle : public Reaction {
  public:
    std::string objectName;

    void SpecificInit() override;
    void SpecificInit(engine::Entity& data) override;
    void ImmediateReaction(engine::Behaviour& caller) override;
};

}  // namespace Tarvix::Lumora
