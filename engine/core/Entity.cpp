/*
 * Creates entities, links them into the hierarchy and searches it. Each entity is owned by its
 * parent or, for a root, by its scene, while the links upward are plain pointers. Entity state is
 * set here first and the runtime told afterwards, so whatever it runs in response finds the entity
 * linked. Visit is the walk shared by scene changes and searches.
 */
#include "engine/core/Entity.h"

#include "engine/core/Runtime.h"

namespace engine {

Entity& Entity::Create(std::string name, Entity* parent) {
    Runtime& runtime = Runtime::Instance();
    // The constructor is private, which std::make_unique cannot reach.
    std::unique_ptr<Entity> owned(new Entity());
    Entity& entity = *owned;
    entity.name = std::move(name);
    auto transform = std::make_unique<Transform>();
    transform->Attach(entity);
    entity.transform_ = transform.get();
    // The transform goes in first; ReplaceTransform relies on finding it at the front of the list.
    entity.components_.push_back(std::move(transform));
    if (parent != nullptr) {
        entity.parent_ = parent;
        entity.scene_ = parent->scene_;
        // Under an inactive parent the new entity is inactive in the hierarchy from the start,
        // although its own activeSelf_ is true.
        entity.activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(owned));
    } else {
        SceneState& scene = runtime.SceneForNewRoot();
        entity.scene_ = &scene;
        scene.roots.push_back(std::move(owned));
    }
    runtime.OnEntityCreated(entity);
    return entity;
}

Entity::~Entity() = default;

void Entity::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    // The second argument tells whether everything above is active; a root has nothing above it
    // and passes true.
    Runtime::Instance().RefreshActive(*this, parent_ == nullptr || parent_->activeInHierarchy_);
}

Scene Entity::scene() const {
    return Scene(Runtime::Instance().Share(scene_));
}

void Entity::AttachComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    // Attached before the runtime hears of it, because hooks run from OnComponentAdded may use
    // entity() at once.
    added.Attach(*this);
    components_.push_back(std::move(component));
    Runtime::Instance().OnComponentAdded(added);
}

void Entity::ReplaceTransform(std::unique_ptr<Transform> transform) {
    transform->Attach(*this);
    // The placement must be taken while the old transform exists: the assignment to the front slot
    // below destroys it.
    transform->TakePlacement(*transform_);
    transform_ = transform.get();
    components_.front() = std::move(transform);
}

void Entity::SetSceneRecursive(SceneState* scene) {
    Visit([scene](Entity& e) {
        e.scene_ = scene;
        return true;
    });
}

bool Entity::Visit(const std::function<bool(Entity&)>& visit) {
    // False ends the entire walk, not just this branch, since each level of the recursion passes
    // it on.
    if (!visit(*this)) {
        return false;
    }
    // By index: a visitor may add children, which are then visited too.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (!children_[i]->Visit(visit)) {
            return false;
        }
    }
    return true;
}

namespace {

template <class Pred>
void ForEachLoadedEntity(Pred pred) {
    for (SceneState* scene : Runtime::Instance().ScenesForSearch()) {
        for (std::size_t i = 0; i < scene->roots.size(); ++i) {
            if (!scene->roots[i]->Visit(pred)) {
                return;
            }
        }
    }
}

}  // namespace

Entity* Entity::Find(std::string_view name) {
    const auto slash = name.find('/');
    // Without a slash, substr takes the entire name. "Hud/Score" gives "Hud" here, and "Score" is
    // then looked up from the transform of each active entity called "Hud".
    const std::string_view first = name.substr(0, slash);
    Entity* found = nullptr;
    ForEachLoadedEntity([&](Entity& e) {
        if (!e.activeInHierarchy_ || e.name != first) {
            return true;
        }
        if (slash == std::string_view::npos) {
            found = &e;
        } else if (Transform* t = e.transform().Find(name.substr(slash + 1));
                   t != nullptr && t->entity().activeInHierarchy_) {
            found = &t->entity();
        }
        // A "Hud" with no active "Score" leaves found null, so the walk goes on to the next "Hud".
        return found == nullptr;
    });
    return found;
}

Entity* Entity::FindWithTag(std::string_view tag) {
    Entity* found = nullptr;
    ForEachLoadedEntity([&](Entity& e) {
        if (e.activeInHierarchy_ && e.tag == tag) {
            found = &e;
        }
        return found == nullptr;
    });
    return found;
}

std::vector<Entity*> Entity::FindEntitiesWithTag(std::string_view tag) {
    std::vector<Entity*> found;
    ForEachLoadedEntity([&](Entity& e) {
        if (e.activeInHierarchy_ && e.tag == tag) {
            found.push_back(&e);
        }
        // Never stops early, so matches are gathered from all the scenes searched.
        return true;
    });
    return found;
}

}  // namespace engine
