/*
 * Changes entities reached through the caller or found by name at the moment of activation; a
 * failed lookup or a missing child ends the reaction with nothing changed. The two toggles flip
 * the state they find, so they keep none of their own. The initialisation hooks throw, except the
 * one without data in DestroyEntity.
 */
#include "game/gameplay/catalogue/EntityReactions.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/catalogue/CatalogueSupport.h"

namespace Tarvix::Lumora {

void ChangeEntityParent::SpecificInit() {
    catalogue::NotImplemented();
}

void ChangeEntityParent::SpecificInit(engine::Entity&) {
    catalogue::NotImplemented();
}

void ChangeEntityParent::ImmediateReaction(engine::Behaviour& caller) {
    // Found by name, not taken from the caller, so if several entities share that name this may be
    // a different one.
    engine::Entity* named = engine::Entity::Find(caller.entity().name);
    engine::Entity* target = engine::Entity::Find(parentTarget);
    engine::Entity* from = isNewParent ? target : named;
    engine::Entity* to = isNewParent ? named : target;
    // GetChild(0) needs at least one child, and both ends must exist before anything is moved.
    if (from == nullptr || to == nullptr || from->childCount() == 0) {
        return;
    }
    engine::Transform& moved = from->GetChild(0).transform();
    moved.SetParent(&to->transform());
    // Local values are relative to the parent, so they are set after the re-parenting: the child
    // ends up on the new parent's origin, with its rotation and scale.
    moved.SetLocalPosition({0, 0, 0});
    moved.SetLocalRotation(engine::math::Identity());
    moved.SetLocalScale({1, 1, 1});
}

void ColliderToggle::SpecificInit() {
    catalogue::NotImplemented();
}

void ColliderToggle::SpecificInit(engine::Entity&) {
    catalogue::NotImplemented();
}

void ColliderToggle::ImmediateReaction(engine::Behaviour& caller) {
    if (engine::Collider* collider = caller.GetComponent<engine::Collider>()) {
        collider->SetEnabled(!collider->IsEnabled());
    }
}

void DestroyEntity::SpecificInit() {}

void DestroyEntity::SpecificInit(engine::Entity&) {
    catalogue::NotImplemented();
}

void DestroyEntity::ImmediateReaction(engine::Behaviour& caller) {
    // Takes the whole entity of the caller, not just the calling component.
    engine::Destroy(caller.entity());
}

void EntityToggle::SpecificInit() {
    catalogue::NotImplemented();
}

void EntityToggle::SpecificInit(engine::Entity&) {
    catalogue::NotImplemented();
}

void EntityToggle::ImmediateReaction(engine::Behaviour&) {
    engine::Entity* found = engine::Entity::Find(objectName);
    if (found == nullptr || found->childCount() == 0) {
        return;
    }
    engine::Entity& child = found->GetChild(0);
    child.SetActive(!child.activeSelf());
}

}  // namespace Tarvix::Lumora
