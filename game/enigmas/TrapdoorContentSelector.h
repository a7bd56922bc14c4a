#pragma once
// On the trapdoor marker: once the monster's animation has been played, every recognition of the
// marker shows the final puzzle directly.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Messages.h"
#include "engine/core/Object.h"

class TrapdoorContentSelector : public engine::Behaviour {
  public:
    // The final puzzle's view.
    engine::Ref<engine::Entity> _trapdoorEnigma;
    bool hasMonsterAnimationBeenPlayed = false;

    bool HasMonsterAnimationBeenPlayed() const { return hasMonsterAnimationBeenPlayed; }
    void SetHasMonsterAnimationBeenPlayed(bool value) { hasMonsterAnimationBeenPlayed = value; }

    // Called when the trapdoor marker is recognised: before the monster has played, nothing.
    void OnMarkerRecognized();
    void DisplayTrapdoorEnigma();

    bool ReceiveMessage(std::string_view message, const engine::MessageArg& arg) override;
};
