// The lifecycle of components: waking, enabling, disabling and destroying them as their entities
// are created, activated, deactivated and destroyed, and constructions that hold it.

#include <algorithm>
#include <unordered_set>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Guard.h"
#include "engine/core/Runtime.h"
#include "engine/log/Debug.h"

namespace engine {

void Runtime::Wake(Behaviour& b) {
    b.awoken_ = true;
    ++unstarted_;
    for (std::size_t list = 0; list < kHookListCount; ++list) {
        b.slots_[list] = wakeLists_[list].items.size();
        wakeLists_[list].items.push_back(&b);
    }
    detail::GuardedCall("Awake", &b, [&] { b.Awake(); });
}

void Runtime::Sync(Behaviour& b) {
    if (b.destroyed_ || !b.entity().activeInHierarchy()) {
        return;
    }
    if (!b.awoken_) {
        // Awake may destroy the behaviour, or deactivate its entity.
        const Ref<Behaviour> alive(&b);
        Wake(b);
        if (!alive || b.destroyed_ || !b.entity().activeInHierarchy()) {
            return;
        }
    }
    if (b.enabled_ && !b.onEnabled_) {
        b.onEnabled_ = true;
        detail::GuardedCall("OnEnable", &b, [&] { b.OnEnable(); });
    }
}

// Stopping a routine resumes the routines of other behaviours that await it, and those may destroy
// this behaviour at once: both check that it is still there before its hook.
void Runtime::Disable(Behaviour& b) {
    const Ref<Behaviour> alive(&b);
    b.StopAllRoutines();
    if (alive && b.onEnabled_) {
        b.onEnabled_ = false;
        detail::GuardedCall("OnDisable", &b, [&] { b.OnDisable(); });
    }
}

void Runtime::Retire(Behaviour& b) {
    b.destroyed_ = true;
    ForgetBehaviour(b);
    const Ref<Behaviour> alive(&b);
    b.StopAllRoutines();
    if (alive && b.awoken_) {
        detail::GuardedCall("OnDestroy", &b, [&] { b.OnDestroy(); });
    }
}

void Runtime::OnComponentAdded(Component& c) {
    if (InConstruction()) {
        constructedComponents_.push_back(Ref<Component>(&c));
        return;
    }
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        Sync(*b);
    }
}

void Runtime::OnEntityCreated(Entity& e) {
    if (InConstruction() && e.parent() == nullptr) {
        constructedRoots_.push_back(Ref<Entity>(&e));
    }
}

namespace {

std::vector<Ref<Component>> ComponentsOf(const Entity& e) {
    std::vector<Ref<Component>> components;
    components.reserve(e.components().size());
    for (const auto& c : e.components()) {
        components.emplace_back(c.get());
    }
    return components;
}

}  // namespace

void Runtime::MarkActive(Entity& e, bool active, std::vector<Ref<Entity>>& changed) {
    const bool now = active && e.activeSelf_;
    if (now == e.activeInHierarchy_) {
        return;
    }
    e.activeInHierarchy_ = now;
    changed.emplace_back(&e);
    for (auto& child : e.children_) {
        MarkActive(*child, now, changed);
    }
}

void Runtime::RefreshActive(Entity& e, bool parentActive) {
    // The whole subtree takes its new state first, so every hook sees the hierarchy as it now is.
    // A hook may activate, deactivate or destroy anything: each entity and component is still checked
    // when its turn comes.
    const bool active = parentActive && e.activeSelf_;
    std::vector<Ref<Entity>> changed;
    MarkActive(e, active, changed);
    for (auto& entityRef : changed) {
        if (!entityRef) {
            continue;
        }
        for (auto& ref : ComponentsOf(*entityRef)) {
            Entity* entity = entityRef.Get();
            auto* b = dynamic_cast<Behaviour*>(ref.Get());
            if (entity == nullptr || b == nullptr || entity->activeInHierarchy_ != active) {
                continue;
            }
            if (!active) {
                Disable(*b);
            } else if (!InConstruction() || b->awoken_) {
                // A construction holds only the components it adds.
                Sync(*b);
            }
        }
    }
}

void Runtime::BeginConstruction(SceneState* scene) {
    ++constructionDepth_;
    constructingScenes_.push_back(scene);
}

void Runtime::AddConstructedRoot(Entity& root) {
    constructedRoots_.emplace_back(&root);
}

void Runtime::EndConstruction() {
    constructingScenes_.pop_back();
    if (--constructionDepth_ > 0) {
        return;
    }
    auto roots = std::move(constructedRoots_);
    auto components = std::move(constructedComponents_);
    constructedRoots_.clear();
    constructedComponents_.clear();
    // Awake then OnEnable per component, in hierarchy order, roots in creation order; a root that the
    // recipe moved below another built entity wakes in its place there. The order is settled before any
    // hook runs, since a hook may destroy what comes after it.
    std::unordered_set<const Entity*> built;
    for (auto& root : roots) {
        built.insert(root.Get());
    }
    const auto builtAbove = [&built](const Entity& e) {
        for (const Entity* p = e.parent(); p != nullptr; p = p->parent()) {
            if (built.count(p) > 0) {
                return true;
            }
        }
        return false;
    };
    std::vector<Ref<Component>> order;
    for (auto& root : roots) {
        if (Entity* e = root.Get(); e != nullptr && !builtAbove(*e)) {
            e->Visit([&order](Entity& entity) {
                auto own = ComponentsOf(entity);
                order.insert(order.end(), own.begin(), own.end());
                return true;
            });
        }
    }
    // Then the components the recipe added to entities it did not build.
    order.insert(order.end(), components.begin(), components.end());
    for (auto& ref : order) {
        if (auto* b = dynamic_cast<Behaviour*>(ref.Get())) {
            Sync(*b);
        }
    }
}

void Runtime::ForgetBehaviour(Behaviour& b) {
    if (!b.awoken_) {
        return;
    }
    bool wasListed = false;
    for (std::size_t list = 0; list < kHookListCount; ++list) {
        auto& items = wakeLists_[list].items;
        const std::size_t slot = b.slots_[list];
        if (slot < items.size() && items[slot] == &b) {
            items[slot] = nullptr;
            ++wakeLists_[list].holes;
            wasListed = wasListed || list == kAwake;
        }
    }
    if (wasListed && !b.started_) {
        --unstarted_;
    }
}

void Runtime::DisableForRemoval(Entity& e) {
    // OnDisable for the whole subtree first, then OnDestroy, each in hierarchy order.
    std::vector<Ref<Behaviour>> behaviours;
    e.Visit([&](Entity& entity) {
        for (auto& c : entity.components_) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                behaviours.emplace_back(b);
            }
        }
        return true;
    });
    for (auto& ref : behaviours) {
        if (Behaviour* b = ref.Get(); b != nullptr && !b->destroyed_) {
            Disable(*b);
        }
    }
    for (auto& ref : behaviours) {
        if (Behaviour* b = ref.Get(); b != nullptr && !b->destroyed_) {
            Retire(*b);
        }
    }
}

std::unique_ptr<Entity> Runtime::Detach(Entity& e) {
    auto take = [&e](std::vector<std::unique_ptr<Entity>>& list) -> std::unique_ptr<Entity> {
        auto it = std::find_if(list.begin(), list.end(), [&e](const auto& p) { return p.get() == &e; });
        if (it == list.end()) {
            return nullptr;
        }
        auto owned = std::move(*it);
        list.erase(it);
        return owned;
    };
    if (e.parent_ != nullptr) {
        return take(e.parent_->children_);
    }
    return e.scene_ != nullptr ? take(e.scene_->roots) : nullptr;
}

void Runtime::DestroyEntityNow(Entity& e) {
    Ref<Entity> ref(&e);
    DisableForRemoval(e);
    if (Entity* alive = ref.Get()) {
        auto owned = Detach(*alive);
        owned.reset();
    }
}

void Runtime::DestroyComponentNow(Component& c) {
    if (dynamic_cast<Transform*>(&c) != nullptr) {
        Debug::LogError("Can't destroy the transform of " + c.entity().name +
                        ": destroy the entity instead.");
        return;
    }
    Ref<Component> ref(&c);
    if (auto* b = dynamic_cast<Behaviour*>(&c); b != nullptr && !b->destroyed_) {
        Disable(*b);
        // OnDisable may have destroyed it, or its entity, already.
        if (ref && !b->destroyed_) {
            Retire(*b);
        }
    }
    if (Component* alive = ref.Get()) {
        auto& list = alive->entity().components_;
        auto it = std::find_if(list.begin(), list.end(), [alive](const auto& p) { return p.get() == alive; });
        if (it != list.end()) {
            auto owned = std::move(*it);
            list.erase(it);
        }
    }
}

void Runtime::DestroyNow(Object& object) {
    if (auto* e = dynamic_cast<Entity*>(&object)) {
        DestroyEntityNow(*e);
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        DestroyComponentNow(*c);
    } else if (auto* a = dynamic_cast<Asset*>(&object)) {
        auto it = std::find_if(assets_.begin(), assets_.end(), [a](const auto& p) { return p.get() == a; });
        if (it != assets_.end()) {
            auto owned = std::move(*it);
            assets_.erase(it);
        }
    }
}

}  // namespace engine
