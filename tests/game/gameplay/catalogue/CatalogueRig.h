#pragma once
// What the catalogue tests share: a room built as a scene builds it, animators on a small door
// controller, and item assets.

#include <functional>
#include <string>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/testing.h"
#include "game/gameplay/BasicObject.h"
#include "game/gameplay/Item.h"

namespace Tarvix::Lumora::catalogue_testing {

// "Idle" (a clip of `idleLength` seconds) and "Opened" (a quarter of a second), entered on the
// trigger "Open" after a transition of `transition` seconds; a bool "Lit".
inline engine::AnimatorController& MakeDoorController(const std::string& name, float idleLength = 1,
                                                      float transition = 0) {
    auto& idle = engine::Assets::Create<engine::AnimationClip>(name + " Idle");
    idle.length = idleLength;
    auto& opened = engine::Assets::Create<engine::AnimationClip>(name + " Opened");
    opened.length = 0.25f;
    auto& controller = engine::Assets::Create<engine::AnimatorController>(name);
    controller.AddTrigger("Open").AddBool("Lit");
    controller.AddState("Idle", &idle).AddTransition("Opened").When("Open").WithDuration(transition);
    controller.AddState("Opened", &opened);
    return controller;
}

inline engine::Animator& AddAnimator(engine::Entity& entity, engine::AnimatorController& controller) {
    auto& animator = entity.AddComponent<engine::Animator>();
    animator.runtimeAnimatorController = &controller;
    return animator;
}

inline bool InState(const engine::Animator& animator, const char* state) {
    return animator.GetCurrentAnimatorStateInfo(0).IsName(state);
}

inline Item& MakeItem(const std::string& assetName, ItemType type, std::string itemName = {}) {
    auto& item = engine::Assets::Create<Item>(assetName);
    item.itemName = itemName.empty() ? assetName : std::move(itemName);
    item.type = type;
    return item;
}

class CatalogueTest : public engine::testing::RuntimeTest {
  protected:
    // Builds the room: entities and their fields first, then they all wake.
    void BuildRoom(std::function<void()> recipe) { LoadScene("Room", std::move(recipe)); }

    // A touchable object of the room, under `parent` when given.
    static BasicObject& AddObject(const std::string& name, engine::Entity* parent = nullptr) {
        return engine::Entity::Create(name, parent).AddComponent<BasicObject>();
    }
};

}  // namespace Tarvix::Lumora::catalogue_testing
