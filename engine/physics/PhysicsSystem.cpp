/*
 * Runs the fixed step: bodies move first, so contacts are sought at their new places, then 3D
 * contacts are reported, then 2D ones. The lists hold Ref handles in the order of enabling, and
 * their users skip those that no longer resolve. The contact sets carry overlapping pairs from one
 * step to the next, so a lasting overlap is reported once.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Guard.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Copies out plain pointers in list order. Changes to the list do not disturb the copy, but use
// the pointers before anything can destroy their objects.
template <class T>
std::vector<T*> Live(const std::vector<Ref<T>>& refs) {
    std::vector<T*> live;
    for (const auto& ref : refs) {
        if (T* object = ref.Get(); object != nullptr && object->IsActiveAndEnabled()) {
            live.push_back(object);
        }
    }
    return live;
}

// Clears dead references, then appends the object unless it is listed, so a repeated Add keeps its
// first place in the order.
template <class T>
void AddOnce(std::vector<Ref<T>>& refs, T& object) {
    std::erase_if(refs, [](const Ref<T>& r) { return !r; });
    if (std::find(refs.begin(), refs.end(), &object) == refs.end()) {
        refs.emplace_back(&object);
    }
}

template <class T>
void RemoveFrom(std::vector<Ref<T>>& refs, T& object) {
    std::erase_if(refs, [&object](const Ref<T>& r) { return !r || r.Get() == &object; });
}

// Dropping the pairs makes a collider that is disabled and enabled again during an overlap report
// that contact anew.
void ForgetContactsOf(std::set<std::pair<std::int64_t, std::int64_t>>& contacts, std::int64_t id) {
    std::erase_if(contacts, [id](const auto& c) { return c.first == id || c.second == id; });
}

// Calls `hook(behaviour, other)` on every behaviour of `collider`'s entity, enabled or not (a
// mainstream engine sends trigger messages to disabled scripts too).
template <class C, class Hook>
void Notify(const Ref<C>& collider, const Ref<C>& other, const char* what, Hook hook) {
    // Hooks run for earlier pairs may have left either reference dead.
    if (!collider || !other) {
        return;
    }
    // Collected before the first call, because a hook may add or remove components while this
    // would be walking them.
    std::vector<Ref<Behaviour>> behaviours;
    for (const auto& component : collider->entity().components()) {
        if (auto* b = dynamic_cast<Behaviour*>(component.get())) {
            behaviours.emplace_back(b);
        }
    }
    for (const auto& b : behaviours) {
        // Checked before each call, since the hook just run may have ended the behaviour or the
        // other collider.
        if (b && other) {
            detail::GuardedCall(what, b.Get(), [&] { hook(*b, *other); });
        }
    }
}

// Pairs on different entities, at least one a trigger, that overlap now; the ones not in
// `contacts` began since the last step and are returned, and `contacts` becomes the current set.
template <class C>
std::vector<std::pair<Ref<C>, Ref<C>>> BeganContacts(
    const std::vector<C*>& colliders, std::set<std::pair<std::int64_t, std::int64_t>>& contacts) {
    std::set<std::pair<std::int64_t, std::int64_t>> current;
    std::vector<std::pair<Ref<C>, Ref<C>>> began;
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        C* a = colliders[i];
        // Starting after i visits each pair once: 4 colliders make 6 pairs.
        for (std::size_t j = i + 1; j < colliders.size(); ++j) {
            C* b = colliders[j];
            if ((!a->isTrigger && !b->isTrigger) || &a->entity() == &b->entity() || !a->Overlaps(*b)) {
                continue;
            }
            const std::int64_t idA = a->InstanceId();
            const std::int64_t idB = b->InstanceId();
            // Sorted ids give a pair one key whatever its order in the list: 9 with 4 and 4 with 9
            // both become (4, 9).
            const std::pair<std::int64_t, std::int64_t> key{std::min(idA, idB), std::max(idA, idB)};
            current.insert(key);
            if (!contacts.contains(key)) {
                began.emplace_back(a, b);
            }
        }
    }
    // Replacing the set also drops pairs that have parted, so they report again when they next
    // meet. It happens before the caller sends hooks, so a Remove made by a hook edits the new
    // set.
    contacts = std::move(current);
    return began;
}

}  // namespace

std::vector<Collider*> PhysicsSystem::Colliders() const {
    return Live(colliders_);
}
std::vector<Collider2D*> PhysicsSystem::Colliders2D() const {
    return Live(colliders2D_);
}

void PhysicsSystem::Add(Collider& collider) {
    AddOnce(colliders_, collider);
}
void PhysicsSystem::Add(Collider2D& collider) {
    AddOnce(colliders2D_, collider);
}
void PhysicsSystem::Add(Rigidbody& body) {
    AddOnce(bodies_, body);
}

void PhysicsSystem::Remove(Collider& collider) {
    RemoveFrom(colliders_, collider);
    ForgetContactsOf(contacts_, collider.InstanceId());
}
void PhysicsSystem::Remove(Collider2D& collider) {
    RemoveFrom(colliders2D_, collider);
    ForgetContactsOf(contacts2D_, collider.InstanceId());
}
void PhysicsSystem::Remove(Rigidbody& body) {
    RemoveFrom(bodies_, body);
}

void PhysicsSystem::FixedStep() {
    MoveBodies();
    FindTriggerContacts();
    FindTriggerContacts2D();
}

void PhysicsSystem::MoveBodies() {
    const auto dt = static_cast<float>(Time::fixedDeltaTime());
    // Loops over a copy, so a body added or removed meanwhile cannot invalidate the iteration.
    const std::vector<Ref<Rigidbody>> bodies = bodies_;
    for (const auto& body : bodies) {
        if (body && body->IsActiveAndEnabled()) {
            body->Step(dt);
        }
    }
}

// Contacts only report: overlapping bodies pass through each other, there is no collision
// response. Triggers do not need a rigid body to report.
void PhysicsSystem::FindTriggerContacts() {
    // The returned list is separate from contacts_ and colliders_, so hooks may enable or disable
    // colliders during the loop. A collider enabled by one is first tested in the next step.
    for (const auto& [a, b] : BeganContacts(Colliders(), contacts_)) {
        Notify(a, b, "OnTriggerEnter",
               [](Behaviour& target, Collider& other) { target.OnTriggerEnter(other); });
        Notify(b, a, "OnTriggerEnter",
               [](Behaviour& target, Collider& other) { target.OnTriggerEnter(other); });
    }
}

void PhysicsSystem::FindTriggerContacts2D() {
    // The list is fetched after the 3D hooks have run, so 2D colliders they enabled or disabled
    // already count.
    for (const auto& [a, b] : BeganContacts(Colliders2D(), contacts2D_)) {
        Notify(a, b, "OnTriggerEnter2D",
               [](Behaviour& target, Collider2D& other) { target.OnTriggerEnter2D(other); });
        Notify(b, a, "OnTriggerEnter2D",
               [](Behaviour& target, Collider2D& other) { target.OnTriggerEnter2D(other); });
    }
}

}  // namespace engine
