#pragma once
// The base of every puzzle. Its view is the entity the component sits on: shown to play the puzzle,
// hidden when the player leaves or solves it. A correct state starts the resolution cool-down, during
// which the puzzle stands by (no input, cannot be closed) and plays its effects one after another;
// at its end Resolve hands out the reward.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/Inventory.h"
#include "game/gameplay/Item.h"

namespace Tarvix::Lumora {

class Enigma : public engine::Behaviour {
  public:
    // Given when the puzzle is solved; may be empty.
    engine::Ref<Item> reward;
    float resolutionCooldown = 1.2f;
    // Played in order during the cool-down, together taking half of it.
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;

    Item* Reward() const { return reward.Get(); }
    bool IsResolved() const { return isResolved; }
    bool IsStandedBy() const { return isStandedBy; }

    // Hides the view unless the puzzle stands by.
    virtual void QuitEnigma();
    // Clears InEnigma in the flag map (without telling anyone) and deactivates the view, unless the
    // puzzle stands by.
    virtual void Hide();
    // Each puzzle tests its own state here and starts ResolveCooldownCoroutine when it is right.
    virtual void CheckSolution();
    // Marks the puzzle resolved unless it stands by.
    virtual void Resolve();
    // Stands by for the cool-down, playing the effects, then calls Resolve.
    [[nodiscard]] virtual engine::Routine ResolveCooldownCoroutine();
    virtual void ResetEnigma();

    // Controls of the view and animation events reach the operations above by name.
    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;

  protected:
    void Awake() override;
    // A view hidden from outside during the cool-down loses its resolution routine: it stops
    // standing by, and once shown again it runs the resolution it had earned anew.
    void OnEnable() override;
    void OnDisable() override;

    bool isResolved = false;
    bool isStandedBy = false;
    // The player's inventory, from the UI manager; its presence says rewards can be given.
    engine::Ref<::Inventory> _inventory;

  private:
    bool _resolutionInterrupted = false;
};

}  // namespace Tarvix::Lumora
