/*
 * An entity owns its components and children and points back to its parent and scene without
 * owning them. AddComponent builds a component and passes it to AttachComponent or, for a
 * transform, to ReplaceTransform. Queries use dynamic_cast, so asking for a base type also finds
 * derived ones; the parent and children variants repeat the single-entity query along parent_ or
 * through Visit. The Component templates at the end forward here and need Entity to be complete.
 */
#pragma once
// Entities: named, tagged, layered nodes of a scene's hierarchy, each with one transform, its
// components in the order they were added and its children in order.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

// The constructor is private, so other code gets entities from Create, which supplies the
// transform and the owner before returning.
class Entity final : public Object {
  public:
    // Into the scene being constructed, else the parent's scene, else the active scene.
    static Entity& Create(std::string name, Entity* parent = nullptr);

    std::string tag = "Untagged";
    int layer = 0;

    // The entity's own switch. It can be true while activeInHierarchy is false, as for a new child
    // of an inactive parent.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    Scene scene() const;
    // Adding a component of a transform type destroys the old transform, so a reference kept from
    // before that call must not be used after it.
    Transform& transform() const { return *transform_; }
    Entity* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    // An index past the last child throws std::out_of_range.
    Entity& GetChild(std::size_t index) const { return *children_.at(index); }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    template <class T, class... A>
    T& AddComponent(A&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // The entity itself first, then its parents.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;
    // Depth first, parents before children, siblings in order, the entity itself first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Searches of the loaded scenes, the persistent one included, in load and hierarchy order.
    // Find takes a name, or a path of names separated by '/'; it sees active entities only.
    static Entity* Find(std::string_view name);
    static Entity* FindWithTag(std::string_view tag);
    static std::vector<Entity*> FindEntitiesWithTag(std::string_view tag);

    // Walks this entity and its descendants in hierarchy order; stop by returning false.
    bool Visit(const std::function<bool(Entity&)>& visit);
    ~Entity() override;

  private:
    friend class Runtime;
    friend class Transform;
    friend void DontDestroyOnLoad(Entity&);
    Entity() = default;

    void AttachComponent(std::unique_ptr<Component> component);
    void ReplaceTransform(std::unique_ptr<Transform> transform);
    void SetSceneRecursive(SceneState* scene);

    SceneState* scene_ = nullptr;
    // Null for a root, which is owned by its scene instead.
    Entity* parent_ = nullptr;
    // Points at the transform held in components_, which spares transform() a search and a cast.
    Transform* transform_ = nullptr;
    // Owning, so destroying an entity destroys its subtree. Members are destroyed in reverse order
    // of declaration, so the entity's remaining components go before its children.
    std::vector<std::unique_ptr<Entity>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
};

template <class T, class... A>
T& Entity::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
    // T's constructor runs before the component has an entity, so it must not call entity() or
    // transform(); work that needs them belongs in a later hook such as Awake.
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T& added = *component;
    // The choice must be made at compile time, since ReplaceTransform accepts no other type. A
    // transform takes the place of the present one and keeps its placement, so the entity still
    // has a single transform.
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(std::move(component));
    } else {
        AttachComponent(std::move(component));
    }
    // On an active entity outside a construction, Awake has already run by now, so values set
    // through the returned reference come too late for it.
    return added;
}

template <class T>
T* Entity::GetComponent() const {
    for (const auto& c : components_) {
        // With several matches the one added first wins.
        if (auto* t = dynamic_cast<T*>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Entity::GetComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            found.push_back(t);
        }
    }
    return found;
}

template <class T>
T* Entity::GetComponentInParent(bool includeInactive) const {
    for (const Entity* e = this; e != nullptr; e = e->parent_) {
        // An inactive entity is passed over but the climb continues, because an inactive child can
        // have an active parent.
        if (includeInactive || e->activeInHierarchy_) {
            if (T* t = e->GetComponent<T>()) {
                return t;
            }
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Entity::GetComponentsInParent(bool includeInactive) const {
    std::vector<T*> found;
    for (const Entity* e = this; e != nullptr; e = e->parent_) {
        if (includeInactive || e->activeInHierarchy_) {
            auto own = e->GetComponents<T>();
            // Matches come nearest first: the entity's own, then its parent's, and so on up to the
            // root.
            found.insert(found.end(), own.begin(), own.end());
        }
    }
    return found;
}

template <class T>
T* Entity::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    // Visit is not const because visitors may change what they see; this one only reads, so the
    // cast changes nothing.
    const_cast<Entity*>(this)->Visit([&](Entity& e) {
        // Returning true skips this entity and keeps walking; false would end the search.
        if (!includeInactive && !e.activeInHierarchy_) {
            return true;
        }
        found = e.GetComponent<T>();
        return found == nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> Entity::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    const_cast<Entity*>(this)->Visit([&](Entity& e) {
        // For a root A with children B and C, and D under B, the matches come in the order A, B,
        // D, C.
        if (includeInactive || e.activeInHierarchy_) {
            auto own = e.GetComponents<T>();
            found.insert(found.end(), own.begin(), own.end());
        }
        return true;
    });
    return found;
}

template <class T>
T* Component::GetComponent() const {
    // Needs an attached component, as entity_ is null before Attach; the same holds for the
    // forwards below.
    return entity_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return entity_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    // The search starts at the component's own entity, so a component that is itself a T can be
    // the one found.
    return entity_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const {
    return entity_->GetComponentsInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return entity_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return entity_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
