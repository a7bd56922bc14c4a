// The lifecycle of components: waking, enabling, disabling and destroying them as their entities
// are created, activated, deactivated and destroyed, and constructions that hold it.

#include <algorithm>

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
        Wake(b);
        if (b.destroyed_ || !b.entity().activeInHierarchy()) {
            return;
        }
    }
    if (b.enabled_ && !b.onEnabled_) {
        b.onEnabled_ = true;
        detail::GuardedCall("OnEnable", &b, [&] { b.OnEnable(); });
    }
}

void Runtime::Disable(Behaviour& b) {
    b.StopAllRoutines();
    if (b.onEnabled_) {
        b.onEnabled_ = false;
        detail::GuardedCall("OnDisable", &b, [&] { b.OnDisable(); });
    }
}

void Runtime::Retire(Behaviour& b) {
    b.destroyed_ = true;
    b.StopAllRoutines();
    ForgetBehaviour(b);
    if (b.awoken_) {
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

void Runtime::RefreshActive(Entity& e, bool parentActive) {
    const bool active = parentActive && e.activeSelf_;
    if (active == e.activeInHierarchy_) {
        return;
    }
    e.activeInHierarchy_ = active;
    // A hook may add or remove components: walk what was there when this entity changed.
    std::vector<Ref<Component>> components;
    components.reserve(e.components_.size());
    for (auto& c : e.components_) {
        components.emplace_back(c.get());
    }
    for (auto& ref : components) {
        auto* b = dynamic_cast<Behaviour*>(ref.Get());
        if (b == nullptr) {
            continue;
        }
        if (active) {
            if (!InConstruction() && e.activeInHierarchy_) {
                Sync(*b);
            }
        } else {
            Disable(*b);
        }
    }
    std::vector<Ref<Entity>> children;
    children.reserve(e.children_.size());
    for (auto& child : e.children_) {
        children.emplace_back(child.get());
    }
    for (auto& ref : children) {
        if (Entity* child = ref.Get(); child != nullptr && child->parent_ == &e) {
            RefreshActive(*child, e.activeInHierarchy_);
        }
    }
}

void Runtime::BeginConstruction(SceneState* scene) {
    ++constructionDepth_;
    constructingScenes_.push_back(scene);
}

void Runtime::AddConstructedRoot(Entity& root) { constructedRoots_.emplace_back(&root); }

void Runtime::EndConstruction() {
    constructingScenes_.pop_back();
    if (--constructionDepth_ > 0) {
        return;
    }
    auto roots = std::move(constructedRoots_);
    auto components = std::move(constructedComponents_);
    constructedRoots_.clear();
    constructedComponents_.clear();
    // Awake then OnEnable per component, in hierarchy order, roots in creation order.
    for (auto& root : roots) {
        if (Entity* e = root.Get()) {
            e->Visit([this](Entity& entity) {
                std::vector<Ref<Component>> own;
                for (auto& c : entity.components_) {
                    own.emplace_back(c.get());
                }
                for (auto& ref : own) {
                    if (auto* b = dynamic_cast<Behaviour*>(ref.Get())) {
                        Sync(*b);
                    }
                }
                return true;
            });
        }
    }
    // Components the recipe added elsewhere (under an existing parent, say) wake afterwards.
    for (auto& ref : components) {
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
        Debug::LogError("Can't destroy the transform of " + c.entity().name + ": destroy the entity instead.");
        return;
    }
    Ref<Component> ref(&c);
    if (auto* b = dynamic_cast<Behaviour*>(&c); b != nullptr && !b->destroyed_) {
        Disable(*b);
        Retire(*b);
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
