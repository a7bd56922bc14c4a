/*
 * Turns a Prefab into live entities. Both Instantiate overloads hand over to Build, which opens a
 * construction on the runtime, creates the root, runs the recipe on it and settles its placement.
 * They then call EndConstruction, so the new components wake only when the root already stands
 * where it belongs.
 */
#include "engine/core/Prefab.h"

#include <optional>

#include "engine/core/Entity.h"
#include "engine/core/Guard.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

struct Placement {
    Vector3 position;
    Quaternion rotation;
};

Entity& Build(Runtime& runtime, const Prefab& prefab, Entity* parent, bool worldPositionStays,
              std::optional<Placement> placement) {
    runtime.BeginConstruction(parent != nullptr ? parent->scene().State() : nullptr);
    const bool buildUnderParent = parent != nullptr && !worldPositionStays;
    Entity& root = Entity::Create(prefab.name + "(Clone)", buildUnderParent ? parent : nullptr);
    if (buildUnderParent) {
        // A root made under a parent is not a scene root: it still wakes as one piece.
        runtime.AddConstructedRoot(root);
    }
    if (prefab.recipe) {
        // The guard's result is not looked at: a recipe that fails part way still yields its root,
        // with what was built so far.
        detail::GuardedCall(("the recipe of prefab " + prefab.name).c_str(), &prefab,
                            [&] { prefab.recipe(root); });
    }
    // Attaching after the recipe lets the placement it gave the parentless root count as world
    // space.
    if (parent != nullptr && worldPositionStays) {
        root.transform().SetParent(&parent->transform(), true);
    }
    // Set last, so it overrides the recipe's own placement of the root.
    if (placement) {
        root.transform().SetPosition(placement->position);
        root.transform().SetRotation(placement->rotation);
    }
    return root;
}

}  // namespace

Entity& Instantiate(const Prefab& prefab, Entity* parent, bool worldPositionStays) {
    Runtime& runtime = Runtime::Instance();
    Entity& root = Build(runtime, prefab, parent, worldPositionStays, std::nullopt);
    runtime.EndConstruction();
    return root;
}

Entity& Instantiate(const Prefab& prefab, Vector3 position, Quaternion rotation, Entity* parent) {
    Runtime& runtime = Runtime::Instance();
    Entity& root = Build(runtime, prefab, parent, false, Placement{position, rotation});
    runtime.EndConstruction();
    return root;
}

}  // namespace engine
