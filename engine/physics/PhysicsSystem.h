#pragma once
// The physics step: at every fixed step, rigid bodies move, then the trigger contacts that began
// since the last step call OnTriggerEnter / OnTriggerEnter2D on both entities. It also keeps the
// enabled colliders that queries look at.

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

class Collider;
class Collider2D;
class Rigidbody;

class PhysicsSystem : public RuntimeSystem {
  public:
    void FixedStep() override;

    // Enabled colliders on active entities, in the order they were enabled.
    std::vector<Collider*> Colliders() const;
    std::vector<Collider2D*> Colliders2D() const;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

  private:
    using Contact = std::pair<std::int64_t, std::int64_t>;

    void MoveBodies();
    void FindTriggerContacts();
    void FindTriggerContacts2D();

    std::vector<Ref<Collider>> colliders_;
    std::vector<Ref<Collider2D>> colliders2D_;
    std::vector<Ref<Rigidbody>> bodies_;
    std::set<Contact> contacts_;
    std::set<Contact> contacts2D_;
};

}  // namespace engine
