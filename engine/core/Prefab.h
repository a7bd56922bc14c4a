#pragma once
// An entity template: a recipe that builds an entity subtree, run as a construction so the new
// components wake together once it is built.

#include <functional>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"

namespace engine {

class Entity;

class Prefab : public Asset {
  public:
    using Recipe = std::function<void(Entity& root)>;
    explicit Prefab(Recipe r = {}) : recipe(std::move(r)) {}
    Recipe recipe;
};

// Builds the prefab's root (named after the prefab) under `parent`, runs its recipe, then wakes its
// components. With worldPositionStays the placement the recipe gives is kept in world space.
Entity& Instantiate(const Prefab& prefab, Entity* parent = nullptr, bool worldPositionStays = false);
Entity& Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Entity* parent = nullptr);

}  // namespace engine
